#include "game/launch/arm_movement.h"

#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"

namespace {
// One push that swings a physical arm forward (about −z).
constexpr float armTorque = 500;
}  // namespace

void ArmMovement::Start() {
  arm = gameObject().find("Arm");
  if (!arm) return;
  armRigidBody = arm->getComponent<physics::Rigidbody>();
  if (armRigidBody) armRigidBody->addTorque(engine::Vec3::forward() * -armTorque, physics::ForceMode::Force);
}
