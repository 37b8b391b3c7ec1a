/*
 * LateUpdate closes a share of the gap, speed times frame time capped at 1, then aims, because
 * lookAt needs the camera's new position.
 */
#include "platform/render/follow_camera_controller.h"

#include "platform/runtime/runtime.h"

namespace render {

void FollowCameraController::LateUpdate() {
  engine::GameObject* followed = target.get();
  if (!followed) return;
  engine::Vec3 aim = followed->transform().position();
  float share = engine::clamp01(smoothSpeed * runtime().time().deltaTime);
  transform().setPosition(engine::lerp(transform().position(), aim + offset, share));
  transform().lookAt(aim);
}

}  // namespace render
