#pragma once
// SinkStop: the water takes the ball (the contact rules switch its collider off and it sinks
// under its own weight); here the sinking ends. Once the ball is under the surface the main
// camera's follows stop, and a little deeper the ball is frozen and hidden, so the failed screen
// shows the course instead of a camera chasing the ball into the deep. A revive undoes both.

#include "platform/runtime/component.h"

class SinkStop : public engine::Behaviour {
 public:
  float waterLine = 0;   // the surface's height: no camera follows the ball below it (scene)
  float sunkDepth = -2;  // where the sinking ball comes to rest, frozen and hidden (scene)

  // While the thrown ball has its collider off: cameras let go under the water line; at
  // sunkDepth the body turns kinematic at rest and the mesh is hidden.
  void FixedUpdate() override;

 private:
  // Switches off every follow on the main camera (the rig, the chase, the physics-step follow).
  void StopFollowing();
};
