/*
 * Eases the camera towards a point above the followed object in LateUpdate(). The object is held
 * through a Ref and its transform looked up again each time, so a target that is gone simply stops
 * the motion.
 */
#include "platform/render/overhead_camera_controller.h"

#include "platform/runtime/runtime.h"

namespace render {

void OverheadCameraController::setFollowTarget(engine::Transform* target) {
  target_ = target ? &target->gameObject() : nullptr;
}

engine::Transform* OverheadCameraController::followTarget() const {
  engine::GameObject* o = target_.get();
  return o ? &o->transform() : nullptr;
}

void OverheadCameraController::LateUpdate() {
  engine::Transform* followed = followTarget();
  if (!followed) return;
  engine::Vec3 goal = followed->position() + engine::Vec3{0, height, 0};
  // At 60 frames per second, 4 / 60 closes about 7% of the gap; the clamp stops frames over 0.25 s
  // from overshooting.
  float share = engine::clamp01(smoothSpeed * runtime().time().deltaTime);
  transform().setPosition(engine::lerp(transform().position(), goal, share));
  // Straight down, with the course's forward (+z) at the top of the screen.
  transform().setRotation(engine::Quat::euler(90, 0, 0));
}

}  // namespace render
