#pragma once
// A chase camera: keeps `distance` behind and `height` above its target, turning with the
// target's heading the shorter way round, and looks at it. Runs after every frame's updates so
// it sees where the target ended up.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

class SmoothFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;  // chased object (scene)
  float distance = 10;  // horizontal distance behind the target
  float height = 5;  // height above the target
  float heightDamping = 2;  // share of the height gap closed per second
  float rotationDamping = 3;  // share of the heading gap closed per second

  // Eases heading and height toward the target's, then places the camera and looks at it.
  void LateUpdate() override;
};
