#pragma once
// An overhead camera controller: while it has a follow target it eases to `height` meters above
// it and looks straight down. Picking and clearing the target is the game's (a tap on a tagged
// object); without a target it stays where it is.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"

namespace render {

class OverheadCameraController : public engine::Behaviour {
 public:
  float height = 30;      // meters above the target
  float smoothSpeed = 4;  // share of the gap closed per second

  // Follows this transform's object from now on; null clears the target.
  void setFollowTarget(engine::Transform* target);
  // Stops following; the camera stays where it is.
  void resetTarget() { target_ = nullptr; }
  // The followed transform, or null when none is set or its object is gone.
  engine::Transform* followTarget() const;

  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> target_;
};

}  // namespace render
