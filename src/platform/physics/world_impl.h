#pragma once
// The physics world's inside, shared by this library's .cpp files. Bullet types appear here by
// name only; their headers stay in the .cpp files.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/collision.h"
#include "platform/physics/entries.h"
#include "platform/physics/world.h"
#include "platform/runtime/handle.h"

class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btManifoldPoint;
class btSequentialImpulseConstraintSolver;
class btTransform;
struct btBroadphaseProxy;
struct btDbvtBroadphase;
struct btOverlapFilterCallback;

namespace physics {

namespace detail {

BodyEntry* entryOf(const btCollisionObject* o);
BodyEntry* entryOf(const btBroadphaseProxy* p);
// Which pairs of Bullet objects may ever report a contact or a trigger.
bool reports(const BodyEntry& a, const BodyEntry& b);
// Whether the pair may report now: besides reports(), one side can move (a rigid body, what rides
// on one, or a collider that code is moving). Two resting colliders wait until one moves.
bool mayMeetNow(const BodyEntry& a, const BodyEntry& b);
// Where a collider's shape sits: its centre, turned with its object (whose world pose is given).
btTransform colliderPose(const Collider& c, const engine::Transform::Pose& pose);
btTransform colliderPose(const Collider& c);
btTransform bodyPose(const Rigidbody& rb);
// Order-free key of a collider pair.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b);

inline engine::Vec3 limitSpin(engine::Vec3 w, float limit) {
  float l = w.length();
  return l > limit && l > 0 ? w * (limit / l) : w;
}

}  // namespace detail

struct World::Impl {
  using BodyEntry = detail::BodyEntry;
  using ShapeEntry = detail::ShapeEntry;

  explicit Impl(World& w);
  ~Impl();

  // A contact or trigger pair that started touching in this step, copied out of Bullet so that
  // callbacks may change the world freely.
  struct EventPoint {
    engine::Vec3 onA, onB, normalTowardA;
    float distance;
    std::uint32_t order;  // as found, so that equal distances keep their order
  };
  struct Event {
    std::uint64_t key;
    engine::Ref<Collider> a, b;  // a has the lower id
    std::uint32_t idA, idB;
    bool trigger;
    engine::Vec3 velocityA, velocityB;
    std::size_t firstPoint, pointCount;  // in eventPoints, deepest first
    std::uint32_t order;                 // as found, for ties between equal keys
  };
  struct Seen {
    std::uint64_t key;
    ShapeEntry* a;  // lower id
    ShapeEntry* b;
    const btManifoldPoint* point;
    bool aIsBody0;
    std::uint32_t order;  // as found, for ties between equal keys
  };
  // A continuous body's child swept as the sphere that fits inside it.
  struct Probe {
    ShapeEntry* shape;
    float radius;
    engine::Vec3 offset;
  };

  // ---- membership
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void rebuildCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void configure(BodyEntry& e);
  void place(ShapeEntry& s);
  void detach(ShapeEntry& s);
  void addStandalone(ShapeEntry& s, Rigidbody* attached);
  void addChild(BodyEntry& body, ShapeEntry& s);
  void childrenChanged(BodyEntry& body);
  void destroy(BodyEntry& e);
  BodyEntry& keep(std::unique_ptr<BodyEntry> e);
  Rigidbody* nearestBody(const Collider& c) const;
  void refreshShape(ShapeEntry& s);
  // A collider on its own Bullet object takes a new size without leaving the world.
  void reshape(BodyEntry& e, ShapeEntry& s);
  void forgetPairs(std::uint32_t id);
  void markMoving(BodyEntry& e);
  void watch(BodyEntry& e);
  void unwatch(BodyEntry& e);

  // ---- the step
  // Brings moved transforms in. For a step, the bounds of what moves are left to Bullet, which
  // refreshes every awake object's as the step begins; a ray cast needs them at once.
  enum class Bounds { LeaveToStep, Now };
  void sync(Bounds bounds);
  void syncStandalone(BodyEntry& e, Bounds bounds);
  void syncBody(BodyEntry& e);
  void moveKinematics();
  void prepareDynamics(float dt);
  void sweepContinuous();
  void writeBack();
  void findContacts();
  void dispatch();
  engine::Vec3 velocityOf(const BodyEntry& e) const;
  static ShapeEntry* shapeAt(const BodyEntry& e, int child);
  // Every behaviour on the collider's object, and on its rigid body's object when that is another.
  void gatherListeners(Collider& c);

  World& world;
  // Bullet's parts, in the order they depend on each other (destroyed in reverse).
  std::unique_ptr<btOverlapFilterCallback> filter;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<std::unique_ptr<ShapeEntry>> shapes;
  std::vector<BodyEntry*> dynamicBodies;
  std::vector<BodyEntry*> rigidBodies;  // dynamic and kinematic: the few a collider may join
  std::vector<BodyEntry*> moving;
  std::vector<BodyEntry*> changed;  // transforms moved since the last sync (the watches fill it)
  std::vector<ShapeEntry*> misplaced;  // found by sync: now belong to another body
  std::vector<std::uint64_t> touching;  // sorted pair keys
  std::vector<Seen> seen;
  std::vector<std::pair<ShapeEntry*, ShapeEntry*>> swept;  // a continuous body's child, a trigger it crossed
  std::vector<std::uint64_t> nextTouching;
  std::vector<Event> events;
  std::vector<EventPoint> eventPoints;
  // Working lists kept between steps, so that a step in steady flight allocates nothing.
  std::vector<BodyEntry*> syncing;
  std::vector<ShapeEntry*> placing;
  std::vector<Probe> probes;
  std::vector<ShapeEntry*> crossed;
  std::vector<Event> delivering;
  std::vector<EventPoint> deliveringPoints;
  std::vector<engine::Ref<engine::Behaviour>> listeners;
  std::vector<ContactPoint> contactPoints;
  std::uint32_t nextId = 0;
  std::uint64_t steps = 0;
};

}  // namespace physics
