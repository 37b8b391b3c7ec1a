#include "platform/physics/world.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/convert.h"
#include "platform/physics/entries.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/runtime/object.h"

namespace physics {

using detail::BodyEntry;
using detail::Kind;
using detail::ShapeEntry;
using detail::toBt;
using detail::toQuat;
using detail::toVec;
using engine::Quat;
using engine::Vec3;

detail::ShapeEntry::ShapeEntry() = default;
detail::ShapeEntry::~ShapeEntry() = default;
detail::BodyEntry::BodyEntry() = default;
detail::BodyEntry::~BodyEntry() = default;

namespace {

constexpr float kRayReach = 1e5f;
// A contact point this close, or one the solver pushed on, means the pair touches.
constexpr float kTouchSlop = 1e-3f;
// Continuous detection sweeps a sphere this much smaller than the shape's inner sphere, so a
// body sliding along a surface does not catch on it, and starts once a step moves the body by
// more than this part of that sphere's radius.
constexpr float kSweepShrink = 0.8f;
constexpr float kSweepStart = 0.5f;
// Bullet's allowance for a sweep that starts just touching.
constexpr float kSweepAllowedPenetration = 0.04f;
// Bodies fall asleep below these speeds (m/s, rad/s) after Bullet's two seconds.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

BodyEntry* entryOf(const btCollisionObject* o) { return o ? static_cast<BodyEntry*>(o->getUserPointer()) : nullptr; }

BodyEntry* entryOf(const btBroadphaseProxy* p) {
  return p ? entryOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

// Which pairs of Bullet objects are worth a narrow-phase test and a report.
bool reports(const BodyEntry& a, const BodyEntry& b) {
  if (a.owner() && a.owner() == b.owner()) return false;
  if (a.kind == Kind::Dynamic || b.kind == Kind::Dynamic) return true;
  // Without a moving body only a trigger cares; Bullet skips the pair while both rest.
  return a.kind == Kind::Trigger || b.kind == Kind::Trigger;
}

struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    BodyEntry* a = entryOf(p0);
    BodyEntry* b = entryOf(p1);
    return a && b && reports(*a, *b);
  }
};

const PhysicMaterial& materialOf(const btCollisionObjectWrapper* w) {
  auto* s = static_cast<const ShapeEntry*>(w->getCollisionShape()->getUserPointer());
  return s ? s->collider->effectiveMaterial() : defaultMaterial();
}

// Bullet asks once per new contact point; the two colliders' materials decide its values.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
  const PhysicMaterial& m0 = materialOf(w0);
  const PhysicMaterial& m1 = materialOf(w1);
  cp.m_combinedRestitution = combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
  cp.m_combinedFriction = combine(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
  return true;
}

// Bullet keeps damping as a per-second survival fraction; ours is v ← v·max(0, 1 − d·dt).
float bulletDamping(float drag, float dt) {
  float keep = std::max(0.0f, 1.0f - drag * dt);
  return keep <= 0 ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
}

Vec3 limitSpin(Vec3 w, float limit) {
  float l = w.length();
  return l > limit && l > 0 ? w * (limit / l) : w;
}

btTransform colliderPose(const Collider& c) {
  const engine::Transform& t = c.transform();
  return toBt(t.transformPoint(c.center()), t.rotation());
}

btTransform bodyPose(const Rigidbody& rb) {
  const engine::Transform& t = rb.transform();
  return toBt(t.position(), t.rotation());
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// Closest solid hit of a continuous body's sweep, ignoring itself, triggers and surfaces the
// motion leaves or grazes.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const BodyEntry& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    BodyEntry* other = entryOf(proxy);
    return other && other != &self_ && other->kind != Kind::Trigger && reports(self_, *other);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(motion_) >= -kSweepAllowedPenetration) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const BodyEntry& self_;
  btVector3 motion_;
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, bool triggers)
      : ClosestRayResultCallback(from, to), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    BodyEntry* e = entryOf(proxy);
    return e && (triggers_ || e->kind != Kind::Trigger);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  bool triggers_;
  int child = -1;
};

}  // namespace

// ---------------------------------------------------------------- the world's state

struct World::Impl {
  explicit Impl(World& w) : world(w) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders keep their bounds until they move; refreshing all of them each step
    // would cost as much as the step itself.
    dynamics.setForceUpdateAllAabbs(false);
    gContactAddedCallback = combineMaterials;
  }
  ~Impl();

  // A contact or trigger pair that started touching in this step, copied out of Bullet so that
  // callbacks may change the world freely.
  struct Event {
    std::uint64_t key;
    engine::Ref<Collider> a, b;  // a has the lower id
    std::uint32_t idA, idB;
    bool trigger;
    Vec3 velocityA, velocityB;
    struct Point {
      Vec3 onA, onB, normalTowardA;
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
  Vec3 velocityOf(const BodyEntry& e) const;
  static ShapeEntry* shapeAt(const BodyEntry& e, int child);
  static std::vector<engine::Ref<engine::Behaviour>> listeners(Collider& c);

  World& world;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<std::unique_ptr<ShapeEntry>> shapes;
  std::vector<BodyEntry*> dynamicBodies;
  std::vector<BodyEntry*> rigidBodies;  // dynamic and kinematic: the few a collider may join
  std::vector<BodyEntry*> moving;
  std::vector<ShapeEntry*> misplaced;  // found by sync: now belong to another body
  std::vector<std::uint64_t> touching;  // sorted pair keys
  std::vector<Seen> seen;
  std::vector<std::uint64_t> nextTouching;
  std::vector<Event> events;
  std::uint32_t nextId = 0;
  std::uint64_t steps = 0;
};

World::Impl::~Impl() {
  for (auto& s : shapes) {
    s->collider->entry_ = nullptr;
    s->collider->world_ = nullptr;
  }
  for (auto& b : bodies) {
    dynamics.removeRigidBody(b->object.get());
    if (b->rigidbody) {
      b->rigidbody->entry_ = nullptr;
      b->rigidbody->world_ = nullptr;
    }
  }
}

// ---------------------------------------------------------------- membership

Rigidbody* World::Impl::nearestBody(const Collider& c) const {
  // A scene has few rigid bodies and many colliders, so look the bodies up rather than the
  // components of every parent.
  for (const engine::GameObject* o = &c.gameObject(); o; o = o->parent())
    for (BodyEntry* e : rigidBodies)
      if (&e->rigidbody->gameObject() == o) return e->rigidbody;
  return nullptr;
}

BodyEntry& World::Impl::keep(std::unique_ptr<BodyEntry> e) {
  e->index = bodies.size();
  e->bornStep = steps;
  if (e->kind == Kind::Dynamic) dynamicBodies.push_back(e.get());
  if (e->rigidbody) rigidBodies.push_back(e.get());
  bodies.push_back(std::move(e));
  return *bodies.back();
}

void World::Impl::destroy(BodyEntry& e) {
  dynamics.removeRigidBody(e.object.get());
  if (e.moving) std::erase(moving, &e);
  if (e.kind == Kind::Dynamic) std::erase(dynamicBodies, &e);
  if (e.rigidbody) std::erase(rigidBodies, &e);
  std::size_t i = e.index;
  if (i != bodies.size() - 1) {
    std::swap(bodies[i], bodies.back());
    bodies[i]->index = i;
  }
  bodies.pop_back();
}

void World::Impl::addCollider(Collider& c) {
  auto owned = std::make_unique<ShapeEntry>();
  ShapeEntry& s = *owned;
  s.collider = &c;
  s.id = ++nextId;
  s.index = shapes.size();
  shapes.push_back(std::move(owned));
  c.entry_ = &s;
  c.world_ = &world;
  refreshShape(s);
  place(s);
}

void World::Impl::removeCollider(Collider& c) {
  ShapeEntry* s = c.entry_;
  detach(*s);
  forgetPairs(s->id);
  std::erase(misplaced, s);
  c.entry_ = nullptr;
  std::size_t i = s->index;
  if (i != shapes.size() - 1) {
    std::swap(shapes[i], shapes.back());
    shapes[i]->index = i;
  }
  shapes.pop_back();
}

void World::Impl::rebuildCollider(Collider& c) {
  ShapeEntry& s = *c.entry_;
  detach(s);
  s.shape.reset();
  refreshShape(s);
  place(s);
}

void World::Impl::refreshShape(ShapeEntry& s) {
  Vec3 scale = s.collider->transform().lossyScale();
  if (s.shape && scale == s.builtScale) return;
  s.builtScale = scale;
  s.shape = detail::buildShape(detail::scaledShape(*s.collider, scale));
  s.shape->setUserPointer(&s);
}

void World::Impl::place(ShapeEntry& s) {
  refreshShape(s);
  Rigidbody* rb = nearestBody(*s.collider);
  if (rb && !s.collider->isTrigger())
    addChild(*rb->entry_, s);
  else
    addStandalone(s, rb);
}

void World::Impl::detach(ShapeEntry& s) {
  BodyEntry* body = s.body;
  if (!body) return;
  s.body = nullptr;
  if (!body->rigidbody) {
    destroy(*body);
    return;
  }
  body->compound->removeChildShape(s.shape.get());
  std::erase(body->shapes, &s);
  childrenChanged(*body);
}

void World::Impl::addStandalone(ShapeEntry& s, Rigidbody* attached) {
  Collider& c = *s.collider;
  auto e = std::make_unique<BodyEntry>();
  e->kind = c.isTrigger() ? Kind::Trigger : Kind::Static;
  e->attached = c.isTrigger() ? attached : nullptr;
  e->shapes.push_back(&s);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
  e->object = std::make_unique<btRigidBody>(info);
  btRigidBody& o = *e->object;
  btTransform pose = colliderPose(c);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setUserPointer(e.get());
  e->stepPosition = toVec(pose.getOrigin());
  e->stepRotation = toQuat(pose.getRotation());
  e->stamp = s.stamp = c.transform().worldStamp();
  s.body = e.get();
  keep(std::move(e));
  dynamics.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  o.forceActivationState(ISLAND_SLEEPING);
}

void World::Impl::addChild(BodyEntry& body, ShapeEntry& s) {
  btTransform local = bodyPose(*body.rigidbody).inverse() * colliderPose(*s.collider);
  body.compound->addChildShape(local, s.shape.get());
  body.shapes.push_back(&s);
  s.body = &body;
  s.stamp = s.collider->transform().worldStamp() - body.rigidbody->transform().worldStamp();
  childrenChanged(body);
}

void World::Impl::childrenChanged(BodyEntry& body) {
  body.compound->recalculateLocalAabb();
  if (body.kind == Kind::Dynamic) configure(body);
  if (btBroadphaseProxy* proxy = body.object->getBroadphaseHandle()) {
    // Cached contacts name children by index, and the indices just changed.
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    dynamics.updateSingleAabb(body.object.get());
  }
}

void World::Impl::addBody(Rigidbody& rb) {
  auto e = std::make_unique<BodyEntry>();
  e->kind = rb.kinematic_ ? Kind::Kinematic : Kind::Dynamic;
  e->rigidbody = &rb;
  e->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e->compound.get());
  e->object = std::make_unique<btRigidBody>(info);
  btRigidBody& o = *e->object;
  btTransform pose = bodyPose(rb);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  o.setUserPointer(e.get());
  o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  o.setSleepingThresholds(kSleepLinear, kSleepAngular);
  e->stepPosition = toVec(pose.getOrigin());
  e->stepRotation = toQuat(pose.getRotation());
  e->stamp = rb.transform().worldStamp();
  rb.entry_ = e.get();
  rb.world_ = &world;
  BodyEntry& body = keep(std::move(e));
  if (body.kind == Kind::Dynamic) {
    o.setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    configure(body);
    dynamics.addRigidBody(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    o.setLinearVelocity(toBt(rb.velocity_));
    o.setAngularVelocity(toBt(rb.angularVelocity_));
  } else {
    o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    dynamics.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    o.forceActivationState(ISLAND_SLEEPING);
  }
  // Colliders below that have no nearer body join this one (triggers ride along on their own).
  std::vector<ShapeEntry*> adopt;
  for (auto& s : shapes)
    if (s->body != &body && nearestBody(*s->collider) == &rb) adopt.push_back(s.get());
  for (ShapeEntry* s : adopt) {
    detach(*s);
    place(*s);
  }
}

void World::Impl::removeBody(Rigidbody& rb) {
  BodyEntry& body = *rb.entry_;
  rb.velocity_ = toVec(body.object->getLinearVelocity());
  rb.angularVelocity_ = toVec(body.object->getAngularVelocity());
  rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingTorque_ = rb.pendingAngularAcceleration_ = Vec3{};
  rb.entry_ = nullptr;
  std::erase(rigidBodies, &body);
  std::vector<ShapeEntry*> orphans = body.shapes;
  for (ShapeEntry* s : orphans) {
    body.compound->removeChildShape(s->shape.get());
    s->body = nullptr;
  }
  body.shapes.clear();
  for (auto& b : bodies)
    if (b->attached == &rb) orphans.push_back(b->shapes.front());
  destroy(body);
  for (ShapeEntry* s : orphans) {
    detach(*s);
    place(*s);
  }
}

void World::Impl::configure(BodyEntry& e) {
  if (e.kind != Kind::Dynamic) return;
  Rigidbody& rb = *e.rigidbody;
  btRigidBody& o = *e.object;
  // Inertia from the colliders, the mass shared by volume, about the object's origin.
  btVector3 inertia(0, 0, 0);
  float total = 0;
  for (ShapeEntry* s : e.shapes) total += detail::volume(detail::scaledShape(*s->collider, s->builtScale));
  for (int i = 0; i < e.compound->getNumChildShapes(); ++i) {
    auto* s = static_cast<ShapeEntry*>(e.compound->getChildShape(i)->getUserPointer());
    float share = total > 0 ? detail::volume(detail::scaledShape(*s->collider, s->builtScale)) / total
                            : 1.0f / static_cast<float>(e.shapes.size());
    float m = rb.mass_ * share;
    btVector3 own;
    e.compound->getChildShape(i)->calculateLocalInertia(m, own);
    const btTransform& local = e.compound->getChildTransform(i);
    const btMatrix3x3& r = local.getBasis();
    btVector3 d = local.getOrigin();
    for (int k = 0; k < 3; ++k) {
      btScalar rotated = r[k][0] * r[k][0] * own[0] + r[k][1] * r[k][1] * own[1] + r[k][2] * r[k][2] * own[2];
      inertia[k] += rotated + m * (d.length2() - d[k] * d[k]);
    }
  }
  if (e.shapes.empty()) inertia.setValue(0.1f * rb.mass_, 0.1f * rb.mass_, 0.1f * rb.mass_);
  o.setMassProps(rb.mass_, inertia);
  o.updateInertiaTensor();
  o.setGravity(rb.useGravity_ ? toBt(world.gravity_) : btVector3(0, 0, 0));
  Constraints c = rb.constraints_;
  auto free = [c](Constraints flag) { return hasAll(c, flag) ? 0.0f : 1.0f; };
  btVector3 linear(free(Constraints::FreezePositionX), free(Constraints::FreezePositionY),
                   free(Constraints::FreezePositionZ));
  btVector3 angular(free(Constraints::FreezeRotationX), free(Constraints::FreezeRotationY),
                    free(Constraints::FreezeRotationZ));
  o.setLinearFactor(linear);
  o.setAngularFactor(angular);
  o.setLinearVelocity(o.getLinearVelocity() * linear);
  o.setAngularVelocity(o.getAngularVelocity() * angular);
}

void World::Impl::forgetPairs(std::uint32_t id) {
  std::erase_if(touching, [id](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
  });
}

void World::Impl::markMoving(BodyEntry& e) {
  if (e.moving) return;
  e.moving = true;
  moving.push_back(&e);
  btRigidBody& o = *e.object;
  // From now on the solver reads its velocity, which moveKinematics keeps.
  if (o.isStaticObject())
    o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
}

// ---------------------------------------------------------------- the step

void World::Impl::sync() {
  for (auto& e : bodies) {
    if (e->rigidbody)
      syncBody(*e);
    else
      syncStandalone(*e);
  }
  std::vector<ShapeEntry*> batch;
  batch.swap(misplaced);
  for (ShapeEntry* s : batch) {
    detach(*s);
    place(*s);
  }
}

void World::Impl::syncStandalone(BodyEntry& e) {
  ShapeEntry& s = *e.shapes.front();
  const Collider& c = *s.collider;
  unsigned long stamp = c.transform().worldStamp();
  if (stamp == s.stamp) return;
  s.stamp = e.stamp = stamp;
  Rigidbody* rb = nearestBody(c);
  if (e.kind == Kind::Static ? rb != nullptr : rb != e.attached) {
    misplaced.push_back(&s);
    return;
  }
  if (c.transform().lossyScale() != s.builtScale) {
    misplaced.push_back(&s);
    return;
  }
  e.object->setWorldTransform(colliderPose(c));
  dynamics.updateSingleAabb(e.object.get());
  markMoving(e);
}

void World::Impl::syncBody(BodyEntry& e) {
  Rigidbody& rb = *e.rigidbody;
  unsigned long stamp = rb.transform().worldStamp();
  bool bodyMoved = stamp != e.stamp;
  if (bodyMoved) {
    e.stamp = stamp;
    btTransform pose = bodyPose(rb);
    btRigidBody& o = *e.object;
    o.setWorldTransform(pose);
    if (e.kind == Kind::Dynamic) {
      o.setInterpolationWorldTransform(pose);
      o.activate(true);
    } else {
      markMoving(e);
    }
    dynamics.updateSingleAabb(&o);
  }
  bool childMoved = false;
  for (ShapeEntry* s : e.shapes) {
    const engine::Transform& t = s->collider->transform();
    unsigned long relative = t.worldStamp() - stamp;
    // A move of the body's own object may rescale its children; otherwise only they can.
    if (relative == s->stamp && !bodyMoved) continue;
    if (nearestBody(*s->collider) != &rb || t.lossyScale() != s->builtScale) {
      misplaced.push_back(s);
      continue;
    }
    if (relative == s->stamp) continue;
    s->stamp = relative;
    for (int i = 0; i < e.compound->getNumChildShapes(); ++i)
      if (e.compound->getChildShape(i) == s->shape.get())
        e.compound->updateChildTransform(i, bodyPose(rb).inverse() * colliderPose(*s->collider), false);
    childMoved = true;
  }
  if (childMoved) {
    e.compound->recalculateLocalAabb();
    dynamics.updateSingleAabb(e.object.get());
  }
}

void World::Impl::moveKinematics() {
  for (std::size_t i = 0; i < moving.size();) {
    BodyEntry& e = *moving[i];
    btRigidBody& o = *e.object;
    const btTransform& now = o.getWorldTransform();
    Vec3 position = toVec(now.getOrigin());
    Quat rotation = toQuat(now.getRotation());
    bool moved = position != e.stepPosition || rotation != e.stepRotation;
    if (moved) {
      // Bullet takes an awake kinematic object's speed from its last pose to this one; something
      // placed since the last step (a fresh copy moved into place) gets no speed from that move.
      o.setInterpolationWorldTransform(e.bornStep < steps ? toBt(e.stepPosition, e.stepRotation) : now);
      o.forceActivationState(ACTIVE_TAG);
      ++i;
    } else {
      o.setLinearVelocity(btVector3(0, 0, 0));
      o.setAngularVelocity(btVector3(0, 0, 0));
      o.setInterpolationWorldTransform(now);
      o.forceActivationState(ISLAND_SLEEPING);
      e.moving = false;
      moving[i] = moving.back();
      moving.pop_back();
    }
    e.stepPosition = position;
    e.stepRotation = rotation;
  }
}

void World::Impl::prepareDynamics(float dt) {
  for (BodyEntry* e : dynamicBodies) {
    Rigidbody& rb = *e->rigidbody;
    btRigidBody& o = *e->object;
    o.setDamping(bulletDamping(rb.drag_, dt), bulletDamping(rb.angularDrag_, dt));
    Vec3 pushes = rb.pendingForce_ / rb.mass_ + rb.pendingAcceleration_;
    Vec3 spins = toVec(o.getInvInertiaTensorWorld() * toBt(rb.pendingTorque_)) + rb.pendingAngularAcceleration_;
    if (pushes != Vec3{} || spins != Vec3{}) {
      o.setLinearVelocity(o.getLinearVelocity() + toBt(pushes * dt) * o.getLinearFactor());
      Vec3 w = toVec(o.getAngularVelocity() + toBt(spins * dt) * o.getAngularFactor());
      o.setAngularVelocity(toBt(limitSpin(w, rb.maxAngularVelocity_)));
      rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingTorque_ = rb.pendingAngularAcceleration_ = Vec3{};
    }
    e->velocityBefore = toVec(o.getLinearVelocity());
    e->positionBefore = toVec(o.getWorldTransform().getOrigin());
  }
}

void World::Impl::sweepContinuous() {
  for (BodyEntry* e : dynamicBodies) {
    Rigidbody& rb = *e->rigidbody;
    btRigidBody& o = *e->object;
    if (rb.detection_ != CollisionDetection::Continuous || !o.isActive()) continue;
    btVector3 from = toBt(e->positionBefore);
    btTransform to = o.getWorldTransform();
    btVector3 motion = to.getOrigin() - from;
    float best = 1;
    for (int i = 0; i < e->compound->getNumChildShapes(); ++i) {
      auto* s = static_cast<ShapeEntry*>(e->compound->getChildShape(i)->getUserPointer());
      float inner = detail::innerRadius(detail::scaledShape(*s->collider, s->builtScale));
      if (motion.length() <= inner * kSweepStart) continue;
      btVector3 offset = to.getBasis() * e->compound->getChildTransform(i).getOrigin();
      btSphereShape probe(inner * kSweepShrink);
      btTransform start(btQuaternion::getIdentity(), from + offset);
      btTransform end(btQuaternion::getIdentity(), to.getOrigin() + offset);
      SweepCallback hit(*e, start.getOrigin(), end.getOrigin());
      dynamics.convexSweepTest(&probe, start, end, hit, kSweepAllowedPenetration);
      if (hit.hasHit()) best = std::min(best, static_cast<float>(hit.m_closestHitFraction));
    }
    if (best >= 1) continue;
    // Stop where the path first meets a solid collider; the next step's contact bounces it.
    to.setOrigin(from + motion * best);
    o.setWorldTransform(to);
    o.setInterpolationWorldTransform(to);
    dynamics.updateSingleAabb(&o);
  }
}

void World::Impl::writeBack() {
  for (BodyEntry* e : dynamicBodies) {
    Rigidbody& rb = *e->rigidbody;
    btRigidBody& o = *e->object;
    if (!o.isActive()) continue;
    o.setAngularVelocity(toBt(limitSpin(toVec(o.getAngularVelocity()), rb.maxAngularVelocity_)));
    engine::Transform& t = rb.transform();
    const btTransform& pose = o.getWorldTransform();
    t.setPosition(toVec(pose.getOrigin()));
    t.setRotation(toQuat(pose.getRotation()));
    e->stamp = t.worldStamp();
  }
}

Vec3 World::Impl::velocityOf(const BodyEntry& e) const {
  if (e.kind == Kind::Dynamic) return e.velocityBefore;
  return toVec(e.object->getLinearVelocity());
}

ShapeEntry* World::Impl::shapeAt(const BodyEntry& e, int child) {
  if (!e.compound) return e.shapes.front();
  int n = e.compound->getNumChildShapes();
  if (child < 0 || child >= n) child = n == 1 ? 0 : -1;
  if (child < 0) return nullptr;
  return static_cast<ShapeEntry*>(e.compound->getChildShape(child)->getUserPointer());
}

void World::Impl::findContacts() {
  seen.clear();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    BodyEntry* e0 = entryOf(m->getBody0());
    BodyEntry* e1 = entryOf(m->getBody1());
    if (!e0 || !e1 || !reports(*e0, *e1)) continue;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      ShapeEntry* s0 = shapeAt(*e0, pt.m_index0);
      ShapeEntry* s1 = shapeAt(*e1, pt.m_index1);
      if (!s0 || !s1) continue;
      bool first = s0->id < s1->id;
      seen.push_back({pairKey(s0->id, s1->id), first ? s0 : s1, first ? s1 : s0, &pt, first});
    }
  }
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) { return x.key < y.key; });

  events.clear();
  nextTouching.clear();
  for (std::size_t i = 0; i < seen.size();) {
    std::size_t end = i;
    while (end < seen.size() && seen[end].key == seen[i].key) ++end;
    const Seen& head = seen[i];
    bool trigger = head.a->collider->isTrigger() || head.b->collider->isTrigger();
    bool enters = false;
    for (std::size_t k = i; k < end; ++k) {
      const btManifoldPoint& pt = *seen[k].point;
      enters = enters || (trigger ? pt.getDistance() <= 0
                                  : pt.getDistance() <= kTouchSlop || pt.getAppliedImpulse() > 0);
    }
    bool was = std::binary_search(touching.begin(), touching.end(), head.key);
    if (was || enters) nextTouching.push_back(head.key);
    if (!was && enters) {
      Event ev{head.key, head.a->collider, head.b->collider, head.a->id, head.b->id, trigger,
               velocityOf(*head.a->body), velocityOf(*head.b->body), {}};
      for (std::size_t k = i; k < end && !trigger; ++k) {
        const btManifoldPoint& pt = *seen[k].point;
        Vec3 onBody0 = toVec(pt.getPositionWorldOnA()), onBody1 = toVec(pt.getPositionWorldOnB());
        Vec3 toward0 = toVec(pt.m_normalWorldOnB);
        if (seen[k].aIsBody0)
          ev.points.push_back({onBody0, onBody1, toward0, pt.getDistance()});
        else
          ev.points.push_back({onBody1, onBody0, -toward0, pt.getDistance()});
      }
      std::stable_sort(ev.points.begin(), ev.points.end(),
                       [](const Event::Point& x, const Event::Point& y) { return x.distance < y.distance; });
      events.push_back(std::move(ev));
    }
    i = end;
  }
  touching.swap(nextTouching);
}

std::vector<engine::Ref<engine::Behaviour>> World::Impl::listeners(Collider& c) {
  std::vector<engine::Ref<engine::Behaviour>> out;
  engine::GameObject* own = &c.gameObject();
  Rigidbody* rb = c.attachedRigidbody();
  engine::GameObject* bodyObject = rb && &rb->gameObject() != own ? &rb->gameObject() : nullptr;
  for (engine::GameObject* o : {own, bodyObject}) {
    if (!o) continue;
    for (auto& component : o->components())
      if (auto* b = dynamic_cast<engine::Behaviour*>(component.get())) out.emplace_back(b);
  }
  return out;
}

void World::Impl::dispatch() {
  std::vector<Event> batch;
  batch.swap(events);
  auto live = [](const engine::Ref<Collider>& r, std::uint32_t id) {
    Collider* c = r.get();
    return c && c->entry_ && c->entry_->id == id;
  };
  auto deliver = [](Collider& self, const auto& call) {
    for (auto& ref : listeners(self))
      if (engine::Behaviour* b = ref.get(); b && !b->isBeingDestroyed()) call(*b);
  };
  for (Event& ev : batch) {
    for (int side = 0; side < 2; ++side) {
      if (!live(ev.a, ev.idA) || !live(ev.b, ev.idB)) break;
      Collider& self = side == 0 ? *ev.a : *ev.b;
      Collider& other = side == 0 ? *ev.b : *ev.a;
      if (ev.trigger) {
        deliver(self, [&other](engine::Behaviour& b) { b.OnTriggerEnter(other); });
        continue;
      }
      Collision collision(other, self);
      for (const Event::Point& p : ev.points)
        collision.contacts.push_back(side == 0 ? ContactPoint{p.onB, p.normalTowardA, p.distance}
                                               : ContactPoint{p.onA, -p.normalTowardA, p.distance});
      collision.relativeVelocity = side == 0 ? ev.velocityA - ev.velocityB : ev.velocityB - ev.velocityA;
      deliver(self, [&collision](engine::Behaviour& b) { b.OnCollisionEnter(collision); });
    }
  }
}

// ---------------------------------------------------------------- World

World::World(engine::Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>(*this)) {}

World::~World() = default;

void World::setGravity(Vec3 g) {
  gravity_ = g;
  for (BodyEntry* e : impl_->dynamicBodies)
    e->object->setGravity(e->rigidbody->useGravity_ ? toBt(g) : btVector3(0, 0, 0));
}

void World::syncTransforms() { impl_->sync(); }

std::size_t World::objectCount() const { return impl_->bodies.size(); }

void World::fixedStep(float dt) {
  if (dt <= 0) return;
  Impl& w = *impl_;
  w.sync();
  w.moveKinematics();
  w.prepareDynamics(dt);
  w.dynamics.stepSimulation(dt, 0);
  ++w.steps;
  w.sweepContinuous();
  w.writeBack();
  w.findContacts();
  w.dispatch();
}

std::optional<RaycastHit> World::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers) {
  Vec3 dir = direction.normalized();
  if (dir == Vec3{} || !(maxDistance > 0)) return std::nullopt;
  impl_->sync();
  float reach = std::min(maxDistance, kRayReach);
  btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
  RayCallback ray(from, to, hitTriggers);
  impl_->dynamics.rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  BodyEntry* e = entryOf(ray.m_collisionObject);
  ShapeEntry* s = e ? Impl::shapeAt(*e, ray.child) : nullptr;
  if (!s) return std::nullopt;
  RaycastHit hit;
  hit.point = toVec(ray.m_hitPointWorld);
  hit.normal = toVec(ray.m_hitNormalWorld).normalized();
  hit.distance = reach * static_cast<float>(ray.m_closestHitFraction);
  hit.collider = s->collider;
  return hit;
}

void World::add(Collider& c) {
  if (!c.entry_) impl_->addCollider(c);
}

void World::remove(Collider& c) {
  if (c.entry_) impl_->removeCollider(c);
}

void World::rebuild(Collider& c) {
  if (c.entry_) impl_->rebuildCollider(c);
}

void World::add(Rigidbody& rb) {
  if (!rb.entry_) impl_->addBody(rb);
}

void World::remove(Rigidbody& rb) {
  if (rb.entry_) impl_->removeBody(rb);
}

void World::rebuild(Rigidbody& rb) {
  if (!rb.entry_) return;
  impl_->removeBody(rb);
  impl_->addBody(rb);
}

void World::configure(Rigidbody& rb) {
  if (rb.entry_) impl_->configure(*rb.entry_);
}

}  // namespace physics
