#include "platform/physics/world.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/convert.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"
#include "platform/runtime/object.h"
#include "platform/runtime/recycled_blocks.h"

namespace physics {

using detail::BodyEntry;
using detail::entryOf;
using detail::Kind;
using detail::reports;
using detail::ShapeEntry;
using detail::toBt;
using detail::toVec;
using engine::Vec3;

detail::ShapeEntry::ShapeEntry() = default;
detail::ShapeEntry::~ShapeEntry() = default;
void detail::ShapeEntry::transformChanged() {
  if (body) body->markChanged();
}
detail::BodyEntry::BodyEntry() = default;
detail::BodyEntry::~BodyEntry() = default;

namespace detail {

BodyEntry* entryOf(const btCollisionObject* o) {
  return o ? static_cast<BodyEntry*>(o->getUserPointer()) : nullptr;
}

BodyEntry* entryOf(const btBroadphaseProxy* p) {
  return p ? entryOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

bool reports(const BodyEntry& a, const BodyEntry& b) {
  if (a.owner() && a.owner() == b.owner()) return false;
  if (a.kind == Kind::Dynamic || b.kind == Kind::Dynamic) return true;
  // Without a dynamic body only a trigger meeting a solid collider cares (the catapult's arm
  // swung into the launcher's trigger); two triggers say nothing to each other unless one rides
  // on a rigid body, and two solids say nothing at all.
  bool triggerA = a.kind == Kind::Trigger, triggerB = b.kind == Kind::Trigger;
  if (triggerA && triggerB) return a.owner() || b.owner();
  return triggerA || triggerB;
}

bool mayMeetNow(const BodyEntry& a, const BodyEntry& b) {
  auto canMove = [](const BodyEntry& e) { return e.owner() || e.moving; };
  return reports(a, b) && (canMove(a) || canMove(b));
}

btTransform colliderPose(const Collider& c, const engine::Transform::Pose& pose) {
  return toBt(pose.position + pose.rotation * pose.scale.scaled(c.center()), pose.rotation);
}

btTransform colliderPose(const Collider& c) { return colliderPose(c, c.transform().worldPose()); }

btTransform bodyPose(const Rigidbody& rb) {
  engine::Transform::Pose pose = rb.transform().worldPose();
  return toBt(pose.position, pose.rotation);
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

}  // namespace detail

namespace {

// The broadphase asks when two bounds start to overlap, and again whenever one of them moves, so
// a pair refused while both rest is reconsidered as soon as one moves.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    BodyEntry* a = entryOf(p0);
    BodyEntry* b = entryOf(p1);
    return a && b && mayMeetNow(*a, *b);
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

}  // namespace

namespace {
// Bullet allocates for each new pair it tests (a compound's child tests) and frees it when the
// pair parts; recycled blocks keep that off the C heap once play has reached its sizes. Set while
// the program starts, before Bullet has allocated anything: a block must go back to the heap it
// came from.
[[maybe_unused]] const bool kBulletRecycles = [] {
  btAlignedAllocSetCustom(engine::recycled::take, engine::recycled::give);
  return true;
}();

// Bullet keeps pools for contact manifolds and pair tests, 4096 of each by default (some 4 MB,
// written through when the world is made); a course has a few dozen pairs at a time. Past the
// pools Bullet takes its blocks from the recycled ones instead, so a smaller pool costs the
// start less and play nothing.
constexpr int kPooledPairs = 256;
btDefaultCollisionConstructionInfo collisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
  return info;
}
}  // namespace

World::Impl::Impl(World& w)
    : world(w),
      filter(std::make_unique<PairFilter>()),
      config(std::make_unique<btDefaultCollisionConfiguration>(collisionPools())),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         config.get())) {
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  broadphase->setVelocityPrediction(1);
  // Static colliders keep their bounds until they move; refreshing all of them each step would
  // cost as much as the step itself.
  dynamics->setForceUpdateAllAabbs(false);
  gContactAddedCallback = combineMaterials;
}

World::Impl::~Impl() {
  for (auto& s : shapes) {
    s->collider->transform().removeWatch(*s);
    s->collider->entry_ = nullptr;
    s->collider->world_ = nullptr;
  }
  for (auto& b : bodies) {
    dynamics->removeRigidBody(b->object.get());
    if (b->rigidbody) {
      b->rigidbody->transform().removeWatch(*b);
      b->rigidbody->entry_ = nullptr;
      b->rigidbody->world_ = nullptr;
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

void World::syncTransforms() { impl_->sync(Impl::Bounds::Now); }

std::size_t World::objectCount() const { return impl_->bodies.size(); }

void World::sceneBuilding(int /*index*/) {
  if (impl_->bodies.empty() && impl_->shapes.empty()) impl_ = std::make_unique<Impl>(*this);
}

void World::fixedStep(float dt) {
  if (dt <= 0) return;
  Impl& w = *impl_;
  w.sync(Impl::Bounds::LeaveToStep);
  w.moveKinematics();
  w.prepareDynamics(dt);
  w.dynamics->stepSimulation(dt, 0);
  ++w.steps;
  w.sweepContinuous();
  w.writeBack();
  w.findContacts();
  w.dispatch();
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
