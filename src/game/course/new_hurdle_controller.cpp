#include "game/course/new_hurdle_controller.h"

#include <string>

#include "game/ball/player_controller.h"
#include "platform/runtime/object.h"

namespace {
// Each variant flies at the height it was designed for: the high ones above a normal flight
// path, the low one where a bouncing ball passes.
struct Variant {
  const char* marker;
  float height;
};
constexpr Variant variants[] = {{"Type1", 100}, {"Type2", 20}, {"Type3", 100}};
}  // namespace

void NewHurdleController::Start() {
  engine::GameObject* variant = gameObject().child(dir);
  if (!variant) return;
  const std::string& name = variant->name();
  for (const Variant& v : variants)
    if (name.find(v.marker) != std::string::npos) {
      engine::Vec3 p = transform().position();
      transform().setPosition({0, v.height, p.z});
      return;
    }
}

void NewHurdleController::Update() {
  engine::GameObject* variant = gameObject().child(dir);
  if (!variant || !PlayerController::instance) return;
  float d = engine::distance(transform().position(), PlayerController::instance->transform().position());
  variant->setActive(d < showDistance);
}
