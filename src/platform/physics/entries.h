#pragma once
// The world's records behind colliders and rigid bodies. Private to the physics library; Bullet
// types appear here by name only, their headers stay in the .cpp files.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/runtime/recycled_blocks.h"
#include "platform/runtime/transform.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace physics {
class Collider;
class Rigidbody;
}  // namespace physics

namespace physics::detail {

struct BodyEntry;

// What a Bullet object stands for; decides which pairs report and how it moves.
enum class Kind : std::uint8_t {
  Dynamic,    // a rigid body moved by the simulation
  Kinematic,  // a kinematic rigid body, moved by its transform
  Static,     // a solid collider without a body (moved by its transform when code moves it)
  Trigger,    // a trigger on its own Bullet object, following its transform
};

// One collider in the world: its Bullet shape and the Bullet object that holds it. It watches the
// collider's transform: a move marks its Bullet object for the next sync. Entries come and go
// as objects are switched in play (a hurdle shown as the ball nears it): both kinds take recycled
// blocks, not the C heap.
struct ShapeEntry final : engine::TransformWatch, engine::recycled::Object {
  ShapeEntry();
  ~ShapeEntry();
  void transformChanged() override;
  Collider* collider = nullptr;
  std::uint32_t id = 0;  // pairs are keyed by it; never reused within a world
  std::unique_ptr<btCollisionShape> shape;
  engine::Vec3 builtScale{1, 1, 1};
  BodyEntry* body = nullptr;
  // Own object: the transform's world stamp. Part of a body: the stamp relative to the body's
  // transform, which changes only when something between the two moves.
  std::uint64_t stamp = 0;
  std::size_t index = 0;  // in the world's list
};

// One Bullet object: a rigid body with the compound of its solid colliders, or a collider alone.
// A rigid body's entry watches the body's transform.
struct BodyEntry final : engine::TransformWatch, engine::recycled::Object {
  BodyEntry();
  ~BodyEntry();
  void transformChanged() override { markChanged(); }
  // Joins the world's list of objects whose transforms moved since the last sync, once.
  void markChanged() {
    if (changed || !changedList) return;
    changed = true;
    changedList->push_back(this);
  }
  Kind kind = Kind::Static;
  Rigidbody* rigidbody = nullptr;  // the body behind a Dynamic or Kinematic object
  Rigidbody* attached = nullptr;   // for a Trigger: the body it rides on, if any
  std::unique_ptr<btRigidBody> object;
  std::unique_ptr<btCompoundShape> compound;  // rigid bodies only
  engine::recycled::Vector<ShapeEntry*> shapes;  // compound children, or the one own shape
  std::uint64_t stamp = 0;                    // the transform's world stamp last seen
  std::size_t index = 0;                      // in the world's list
  // Pose at the last step, from which a moved kinematic object's speed is taken.
  engine::Vec3 stepPosition;
  engine::Quat stepRotation;
  std::uint64_t bornStep = 0;  // the world's step count when it joined; its first move is a placement
  bool moving = false;   // in the world's list of objects moved since the last step
  bool changed = false;  // in the world's list of objects to sync
  std::vector<BodyEntry*>* changedList = nullptr;  // that list
  engine::Vec3 velocityBefore;  // linear velocity as the last step began
  engine::Vec3 positionBefore;  // origin as the last step began (continuous detection)

  // The body whose pairs with itself never report (its compound and its own triggers).
  Rigidbody* owner() const { return rigidbody ? rigidbody : attached; }
};

}  // namespace physics::detail
