#pragma once
// The virtual-camera rig on the main camera, switched on at the throw: while enabled it keeps the
// camera at `offset` from its `follow` target (behind and above, in world axes, so a spinning
// ball does not spin the view) and looking at the target. A plain follow, no damping.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"

namespace render {

class VirtualCameraRig : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> follow;  // nothing to do while empty
  engine::Vec3 offset{0, 6, -14};

  // After every update, so it sees where the target ended the frame.
  void LateUpdate() override;
};

}  // namespace render
