/*
 * Ends the ball's fall into water in two stages, judged by height at each physics step. A
 * switched-off collider on a body that still moves is the signal that the ball is sinking. Passing
 * the surface detaches the main camera, and reaching the rest depth freezes and hides the ball.
 * The kinematic flag set at the end also stops later steps from doing any work.
 */
#include "game/ball/sink_stop.h"

#include "game/cameras/camera_follow.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/virtual_camera_rig.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {
template <class T>
void disable(engine::GameObject& o) {
  if (auto* c = o.getComponent<T>()) c->setEnabled(false);
}
}  // namespace

void SinkStop::FixedUpdate() {
  auto* body = gameObject().getComponent<physics::Rigidbody>();
  auto* collider = gameObject().getComponent<physics::Collider>();
  // A ball in play keeps its collider; only the water's rule takes it away. Kinematic: at rest.
  if (!body || body->isKinematic() || !collider || collider->enabled()) return;
  // With the default heights, y = -0.5 stops the cameras but lets the ball sink on; at y = -2 or
  // below it is frozen too.
  float y = transform().position().y;
  if (y < waterLine) StopFollowing();
  if (y > sunkDepth) return;
  // Velocity is cleared while the body is still dynamic, then the body turns kinematic.
  body->setVelocity({});
  body->setIsKinematic(true);
  if (auto* mesh = gameObject().getComponent<render::MeshRenderer>()) mesh->setEnabled(false);
}

// Runs again on each step between the two heights; switching off a follow that is already off
// changes nothing.
void SinkStop::StopFollowing() {
  render::Camera* camera = render::Camera::main(runtime());
  if (!camera) return;
  engine::GameObject& o = camera->gameObject();
  disable<render::VirtualCameraRig>(o);
  disable<render::FollowCameraController>(o);
  disable<CameraFollow>(o);
}
