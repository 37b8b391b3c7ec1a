/*
 * Looks the Rigidbody up anew each fixed step and queues its pushes there; without one it does
 * nothing.
 */
#include "platform/physics/constant_force.h"

#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"

namespace physics {

void ConstantForce::FixedUpdate() {
  Rigidbody* rb = gameObject().getComponent<Rigidbody>();
  if (!rb) return;
  rb->addForce(force + transform().rotation() * relativeForce);
  rb->addTorque(torque);
}

}  // namespace physics
