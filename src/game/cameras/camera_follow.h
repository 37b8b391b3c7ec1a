#pragma once
// Follows a target with a fixed offset every physics step (the rotation is left alone).

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"

class CameraFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;  // followed object (scene)
  engine::Vec3 offset{};  // added to the target's position (scene)
  float speed = 1;  // lerp factor per second
  bool isZ = false;  // not consulted by the follow step

  // Position lerps toward target + offset by clamp01(step × speed).
  void FixedUpdate() override;
};
