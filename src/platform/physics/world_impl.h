#pragma once
// The physics world's inside, shared by this library's .cpp files. Bullet types appear here by
// name only; their headers stay in the .cpp files.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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
// Which pairs of Bullet objects are worth a narrow-phase test and a report.
bool reports(const BodyEntry& a, const BodyEntry& b);
// Where a collider's shape sits: its centre, turned with its object.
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
  struct Event {
    std::uint64_t key;
    engine::Ref<Collider> a, b;  // a has the lower id
    std::uint32_t idA, idB;
    bool trigger;
    engine::Vec3 velocityA, velocityB;
    struct Point {
      engine::Vec3 onA, onB, normalTowardA;
      float distance;
    };
    std::vector<Point> points;
  };
  struct Seen {
    std::uint64_t key;
    ShapeEntry* a;  // lower id
    ShapeEntry* b;
    const btManifoldPoint* point;
    bool aIsBody0;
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
  void forgetPairs(std::uint32_t id);
  void markMoving(BodyEntry& e);

  // ---- the step
  void sync();
  void syncStandalone(BodyEntry& e);
  void syncBody(BodyEntry& e);
  void moveKinematics();
  void prepareDynamics(float dt);
  void sweepContinuous();
  void writeBack();
  void findContacts();
  void dispatch();
  engine::Vec3 velocityOf(const BodyEntry& e) const;
  static ShapeEntry* shapeAt(const BodyEntry& e, int child);
  static std::vector<engine::Ref<engine::Behaviour>> listeners(Collider& c);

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
  std::vector<ShapeEntry*> misplaced;  // found by sync: now belong to another body
  std::vector<std::uint64_t> touching;  // sorted pair keys
  std::vector<Seen> seen;
  std::vector<std::pair<ShapeEntry*, ShapeEntry*>> swept;  // a continuous body's child, a trigger it crossed
  std::vector<std::uint64_t> nextTouching;
  std::vector<Event> events;
  std::uint32_t nextId = 0;
  std::uint64_t steps = 0;
};

}  // namespace physics
