#pragma once
// An alternative arm driver: one physical torque on the arm's rigid body when it starts.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace physics {
class Rigidbody;
}

class ArmMovement : public engine::Behaviour {
 public:
  // Finds the child "Arm" and its rigid body and adds the torque (0, 0, −500) once.
  void Start() override;

 private:
  engine::Ref<engine::GameObject> arm;
  engine::Ref<physics::Rigidbody> armRigidBody;
};
