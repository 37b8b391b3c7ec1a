#pragma once
// DemoScene: two buttons that tilt the main camera to 45 or 90 degrees downward; heading and
// roll stay as they were.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace controls {
class Button;
}
namespace engine {
class Transform;
}

class DemoScene : public engine::Behaviour {
 public:
  engine::Ref<controls::Button> btn45;  // tilts the camera to 45 degrees (scene)
  engine::Ref<controls::Button> btn90;  // tilts the camera straight down (scene)

  // Captures the main camera once and wires both buttons to it.
  void Start() override;
  // Sets t's local tilt about its x axis to `angle` degrees; y and z stay.
  void SetXRotation(engine::Transform& t, float angle);

 private:
  engine::Ref<engine::GameObject> mainCamera_;  // the captured camera's object
};
