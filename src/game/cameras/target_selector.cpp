/*
 * Turns a pointer press into a physics ray and passes the object it meets to the overhead
 * controller. Start looks up both components, and Update does nothing while either is missing.
 */
#include "game/cameras/target_selector.h"

#include "platform/controls/ui.h"
#include "platform/input/input.h"
#include "platform/physics/world.h"
#include "platform/render/camera.h"
#include "platform/render/overhead_camera_controller.h"
#include "platform/runtime/object.h"

void TargetSelector::Start() {
  cam = gameObject().getComponent<render::OverheadCameraController>();
  camera = gameObject().getComponent<render::Camera>();
}

void TargetSelector::Update() {
  input::Input& in = runtime().service<input::Input>();
  if (!in.pointerDown() || !camera || !cam) return;
  engine::Vec2 screen = runtime().service<controls::Ui>().screenSize();
  render::Ray ray = camera->screenPointToRay(in.pointerPosition(), screen);
  std::optional<physics::RaycastHit> hit = runtime().service<physics::World>().raycast(ray.origin, ray.direction);
  // A press that meets nothing keeps the current target; only a hit without the tag resets it.
  if (!hit) return;
  if (hit->gameObject().compareTag(targetsTag)) cam->setFollowTarget(&hit->transform());
  else cam->resetTarget();
}
