#include "game/course/trampoline_controller.h"

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"

namespace {
// A floating trampoline sits high over the course, anywhere across its width, and bobs 3 units
// once a second; a ground one sits low enough to catch a falling ball.
constexpr float airSideRange = 10;
constexpr float airHeight = 60;
constexpr float bobDepth = 3;
constexpr float bobSeconds = 1;
constexpr float groundFrom = 5, groundTo = 15;
}  // namespace

void trampolineController::Start() {
  auto& random = runtime().random();
  engine::Vec3 local = transform().localPosition();
  if (isAir) {
    float x = random.range(-airSideRange, airSideRange);
    transform().setLocalPosition({x, airHeight, local.z});
    tween::moveTo(gameObject(), tween::Args()
                                    .set(tween::key::y, transform().position().y - bobDepth)
                                    .set(tween::key::easeType, tween::EaseType::linear)
                                    .set(tween::key::loopType, tween::LoopType::pingPong)
                                    .set(tween::key::time, bobSeconds));
  } else {
    transform().setLocalPosition({local.x, random.range(groundFrom, groundTo), local.z});
  }
  powerupSpawner = gameObject().find("PowerupSpawner");
}
