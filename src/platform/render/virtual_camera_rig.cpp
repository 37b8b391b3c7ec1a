/*
 * Places the camera at the target plus offset first, since lookAt turns it from there.
 */
#include "platform/render/virtual_camera_rig.h"

namespace render {

void VirtualCameraRig::LateUpdate() {
  engine::GameObject* target = follow.get();
  if (!target) return;
  engine::Vec3 aim = target->transform().position();
  transform().setPosition(aim + offset);
  transform().lookAt(aim);
}

}  // namespace render
