#pragma once
// A steady push on the Rigidbody of the same object, added as a Force every fixed step while the
// behaviour is enabled (disable it to stop the push).

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace physics {

class ConstantForce : public engine::Behaviour {
 public:
  // In world axes.
  engine::Vec3 force;
  // In the object's own axes, turned with it.
  engine::Vec3 relativeForce;
  // About world axes.
  engine::Vec3 torque;

  void FixedUpdate() override;
};

}  // namespace physics
