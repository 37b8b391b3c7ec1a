#pragma once
// A simpler sideways-only drag, independent of the run state: pointer x movement becomes a
// continuous force on `rb`.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"

namespace physics {
class Rigidbody;
}

class BallControl : public engine::Behaviour {
 public:
  float thrust = 150;  // force per pixel (scene)
  engine::Ref<physics::Rigidbody> rb;  // the body it pushes (scene)
  engine::Vec2 lastMousePosition{};  // zero: no previous position

  // Pointer x movement since the last frame × thrust, as a continuous force; in every state.
  void Update() override;
};
