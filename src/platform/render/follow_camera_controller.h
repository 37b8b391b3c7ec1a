#pragma once
// The follow-camera controller on the main camera: while enabled it eases the camera towards
// `offset` from its target (world axes) and keeps it looking at the target. The game only
// switches it off (the ball is lost) and on again (a revive).

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"

namespace render {

class FollowCameraController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;  // nothing to do while empty
  engine::Vec3 offset{0, 6, -14};
  float smoothSpeed = 5;  // share of the gap closed per second; above 1/frame time it snaps

  void LateUpdate() override;
};

}  // namespace render
