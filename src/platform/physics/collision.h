#pragma once
// What a contact callback receives. Built by the world after a step; valid only during the call.

#include <vector>

#include "platform/runtime/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace physics {

class Collider;
class Rigidbody;

struct ContactPoint {
  engine::Vec3 point;       // on the other collider's surface, world space
  engine::Vec3 normal;      // unit, pointing from the other collider towards this one
  float separation = 0;     // negative while the two overlap
};

struct Collision {
  Collision(Collider& other, Collider& self) : other_(&other), self_(&self) {}

  // The other collider's object (its tag decides most contact rules).
  engine::GameObject& gameObject() const;
  // The other collider's object's transform.
  engine::Transform& transform() const;
  // The other collider.
  Collider& collider() const { return *other_; }
  // The other collider's rigid body, or null for a static collider.
  Rigidbody* rigidbody() const;
  // This side's collider (the one whose object receives the call).
  Collider& thisCollider() const { return *self_; }

  // At least one point; the first is the deepest.
  std::vector<ContactPoint> contacts;
  // This side's velocity minus the other's, both taken before the step that made the contact
  // (so it says how hard they met, whatever the bounce did).
  engine::Vec3 relativeVelocity;

 private:
  Collider* other_;
  Collider* self_;
};

}  // namespace physics
