#include "game/course/hurdle_controller.h"

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {
// An ordinary hurdle is scattered sideways by a whole number (−7 up to 6, the upper end
// excluded) and lifted by 10 to 100 units, so no two segments look alike.
constexpr int sideFrom = -7, sideBelow = 7;
constexpr float liftFrom = 10, liftTo = 100;
// A cannon hurdle waits for its segment to settle before it joins the "Hurdles" group.
constexpr float cannonDelay = 0.5f;
}  // namespace

void HurdleController::Start() {
  child = gameObject().find("Cannon");
  if (child) {
    startRoutine(MoveIntoHurdles());
    return;
  }
  auto& random = runtime().random();
  float a = static_cast<float>(random.range(sideFrom, sideBelow));
  float b = random.range(liftFrom, liftTo);
  transform().setLocalPosition(transform().localPosition() + engine::Vec3{a, b, 0});
}

engine::Routine HurdleController::MoveIntoHurdles() {
  co_await engine::WaitSeconds{cannonDelay};
  engine::GameObject* parent = gameObject().parent();
  engine::GameObject* grandparent = parent ? parent->parent() : nullptr;
  engine::GameObject* group = grandparent ? grandparent->find("Hurdles") : nullptr;
  gameObject().setParent(group, true);
}
