/*
 * Decides by entry_ where the velocities live: outside the world they rest in the members, inside
 * it they are read from and written to the Bullet object. Changes to mass, gravity and constraints
 * go through World::configure at once. Force and Acceleration pushes pile up in the pending sums
 * for the step, while Impulse and VelocityChange act right away through the velocity setters.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/convert.h"
#include "platform/physics/entries.h"
#include "platform/physics/world_impl.h"
#include "platform/runtime/runtime.h"

namespace physics {

using detail::limitSpin;
using detail::toBt;
using detail::toVec;
using engine::Vec3;

namespace {
// Above zero, because addForce divides by the mass and Bullet takes a mass of zero as immovable.
constexpr float kMinMass = 1e-6f;
}  // namespace

Rigidbody::~Rigidbody() {
  // Leaving the world clears entry_, so a body already taken out by OnDisable is not removed
  // twice.
  if (entry_) world_->remove(*this);
}

void Rigidbody::OnEnable() { runtime().service<World>().add(*this); }

void Rigidbody::OnDisable() {
  if (entry_) world_->remove(*this);
}

void Rigidbody::setMass(float m) {
  mass_ = std::max(kMinMass, m);
  if (entry_) world_->configure(*this);
}

Vec3 Rigidbody::velocity() const { return entry_ ? toVec(entry_->object->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
  if (!entry_) {
    velocity_ = v;
  } else if (!kinematic_) {
    entry_->object->setLinearVelocity(toBt(v));
    entry_->object->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  return entry_ ? toVec(entry_->object->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  w = limitSpin(w, maxAngularVelocity_);
  if (!entry_) {
    angularVelocity_ = w;
  } else if (!kinematic_) {
    entry_->object->setAngularVelocity(toBt(w));
    entry_->object->activate(true);
  }
}

void Rigidbody::setMaxAngularVelocity(float w) {
  maxAngularVelocity_ = std::max(0.0f, w);
  // Outside the world the stored spin must obey the limit too, since the body starts with it when
  // added.
  if (!entry_ || kinematic_) {
    angularVelocity_ = limitSpin(angularVelocity_, maxAngularVelocity_);
    return;
  }
  entry_->object->setAngularVelocity(toBt(limitSpin(angularVelocity(), maxAngularVelocity_)));
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  if (entry_) world_->configure(*this);
}

void Rigidbody::setIsKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  // addBody fixes the kind of Bullet object from kinematic_, so changing the flag alone would
  // leave the old kind in place.
  if (entry_) world_->rebuild(*this);
}

void Rigidbody::setDrag(float d) { drag_ = std::max(0.0f, d); }

void Rigidbody::setAngularDrag(float d) { angularDrag_ = std::max(0.0f, d); }

void Rigidbody::setConstraints(Constraints c) {
  constraints_ = c;
  if (entry_) world_->configure(*this);
}

void Rigidbody::setCollisionDetection(CollisionDetection d) { detection_ = d; }

void Rigidbody::sleep() {
  if (!entry_ || kinematic_) return;
  btRigidBody& body = *entry_->object;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
  if (entry_ && !kinematic_) entry_->object->activate(true);
}

bool Rigidbody::isSleeping() const {
  return entry_ && !kinematic_ && entry_->object->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (!entry_ || kinematic_) return;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    // An impulse of 10 on a mass of 2 adds 5 to the velocity.
    case ForceMode::Impulse: setVelocity(velocity() + force / mass_); break;
    case ForceMode::VelocityChange: setVelocity(velocity() + force); break;
  }
  entry_->object->activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (!entry_ || kinematic_) return;
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
    case ForceMode::Impulse:
      // With an inertia of 2 about the axis, an impulse of 6 adds 3 rad/s; setAngularVelocity then
      // applies the spin limit.
      setAngularVelocity(angularVelocity() + toVec(entry_->object->getInvInertiaTensorWorld() * toBt(torque)));
      break;
    case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + torque); break;
  }
  entry_->object->activate(true);
}

}  // namespace physics
