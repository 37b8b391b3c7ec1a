#pragma once
// Tap-to-pick for an overhead camera: a press on an object with the chosen tag makes the
// overhead controller on this object follow it; a press on anything else clears its target.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace render {
class Camera;
class OverheadCameraController;
}  // namespace render

class TargetSelector : public engine::Behaviour {
 public:
  std::string targetsTag;  // tag of the objects that may be picked (scene)

  // Finds the overhead controller and the camera on this object.
  void Start() override;
  // In the frame the pointer goes down: a ray from the camera picks or clears the target.
  void Update() override;

 private:
  engine::Ref<render::OverheadCameraController> cam;
  engine::Ref<render::Camera> camera;
};
