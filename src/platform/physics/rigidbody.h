#pragma once
// Rigid bodies: mass, velocity, gravity and forces for the colliders on the same object and its
// children (those without a nearer Rigidbody). A behaviour: enabling puts the body in the world,
// disabling takes it out (its colliders turn static).
//
// The body follows its transform when code moves the transform (setPosition teleports it and
// keeps its velocity) and writes its pose back to the transform after each step. Its centre of
// mass is the object's origin. A kinematic body is moved only by its transform; forces and
// velocity writes do nothing to it, but contacts feel its motion.

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace physics {

class World;
namespace detail {
struct BodyEntry;
}

// How addForce / addTorque change the motion (m mass, dt the next step's length).
enum class ForceMode {
  Force,           // Δv = F/m·dt over the next step (the default; also the continuous force)
  Acceleration,    // Δv = a·dt over the next step, whatever the mass
  Impulse,         // Δv = I/m at once
  VelocityChange,  // Δv at once, whatever the mass
};

// Frozen axes, in world space. Frozen position axes keep their coordinate; frozen rotation axes
// keep their angle. The values match the editor's numbering.
enum class Constraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr Constraints operator|(Constraints a, Constraints b) {
  return static_cast<Constraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr Constraints operator&(Constraints a, Constraints b) {
  return static_cast<Constraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr Constraints operator~(Constraints a) {
  return static_cast<Constraints>(~static_cast<unsigned>(a) & static_cast<unsigned>(Constraints::FreezeAll));
}
// True when every flag of `flags` is set in `set`.
constexpr bool hasAll(Constraints set, Constraints flags) { return (set & flags) == flags; }

enum class CollisionDetection {
  Discrete,    // contacts found at step positions; a fast body may pass through thin colliders
  // The body's path is swept: it stops at the first solid collider it would cross (and bounces on
  // the next step), and enters every trigger it crosses even when a step jumps past one.
  Continuous,
};

class Rigidbody : public engine::Behaviour {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  // Mass in kilograms (default 1); values below 1e-6 are raised to it.
  float mass() const { return mass_; }
  void setMass(float m);

  // Linear velocity in m/s. Writing wakes the body; frozen position axes stay 0.
  engine::Vec3 velocity() const;
  void setVelocity(engine::Vec3 v);
  // Angular velocity in radians per second about world axes, at most maxAngularVelocity.
  engine::Vec3 angularVelocity() const;
  void setAngularVelocity(engine::Vec3 w);
  // The spin limit in rad/s (default 7), applied after every change and every step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float w);

  // Gravity pulls the body (default on); the world's gravity applies.
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // A kinematic body follows its transform only (default off).
  bool isKinematic() const { return kinematic_; }
  void setIsKinematic(bool on);

  // Linear drag: each step the velocity shrinks by the factor max(0, 1 − drag·dt). Default 0.
  float drag() const { return drag_; }
  void setDrag(float d);
  // Angular drag likewise for the spin. Default 0.05.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);

  // Frozen axes (default none).
  Constraints constraints() const { return constraints_; }
  // A frozen axis holds from the next step on: the step zeroes the velocity along it and nothing
  // moves the body that way; until then the velocity reads as it was set (a speed boost saves
  // the speed it froze). Constraints::None releases all.
  void setConstraints(Constraints c);

  // Discrete by default; a body as fast as the thrown ball wants Continuous.
  CollisionDetection collisionDetection() const { return detection_; }
  void setCollisionDetection(CollisionDetection d);

  // Puts the body to rest (velocity and spin zero) until a force, a velocity write, a teleport
  // or a contact wakes it.
  void sleep();
  // Ends a sleep at once.
  void wakeUp();
  // True while at rest: not simulated until woken.
  bool isSleeping() const;

  // Adds a force (or impulse, ...) through the centre of mass; wakes the body. Ignored while
  // kinematic or outside the world.
  void addForce(engine::Vec3 force, ForceMode mode = ForceMode::Force);
  // Likewise for a torque about world axes (Force: Δω = I⁻¹τ·dt over the next step).
  void addTorque(engine::Vec3 torque, ForceMode mode = ForceMode::Force);

  // True while the body is part of the physics world.
  bool inWorld() const { return entry_ != nullptr; }

  // Joining and leaving the physics world follow the behaviour's own hooks.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class World;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7;
  bool useGravity_ = true;
  bool kinematic_ = false;
  Constraints constraints_ = Constraints::None;
  CollisionDetection detection_ = CollisionDetection::Discrete;
  // Kept while outside the world; the body starts with them.
  engine::Vec3 velocity_{};
  engine::Vec3 angularVelocity_{};
  // Force-mode and acceleration-mode pushes wait for the next step.
  engine::Vec3 pendingForce_{};
  engine::Vec3 pendingAcceleration_{};
  engine::Vec3 pendingTorque_{};
  engine::Vec3 pendingAngularAcceleration_{};
  World* world_ = nullptr;
  detail::BodyEntry* entry_ = nullptr;  // owned by the world while in it
};

}  // namespace physics
