// Which Bullet object holds each collider, and how rigid bodies gather and release them.

#include "platform/physics/world_impl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/convert.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/runtime/object.h"

namespace physics {

using detail::BodyEntry;
using detail::bodyPose;
using detail::colliderPose;
using detail::Kind;
using detail::ShapeEntry;
using detail::toBt;
using detail::toQuat;
using detail::toVec;
using engine::Vec3;

namespace {
// Bodies fall asleep below these speeds (m/s, rad/s) after Bullet's two seconds.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
}  // namespace

// Starts at the collider's own object and climbs, so a body on the same object wins over one on a
// parent. It finds only bodies listed in rigidBodies, so keep must have run for a new body, and a
// leaving one must be off the list, before colliders are placed. Null means no body above.
Rigidbody* World::Impl::nearestBody(const Collider& c) const {
  // A scene has few rigid bodies and many colliders, so look the bodies up rather than the
  // components of every parent.
  for (const engine::GameObject* o = &c.gameObject(); o; o = o->parent())
    for (BodyEntry* e : rigidBodies)
      if (&e->rigidbody->gameObject() == o) return e->rigidbody;
  return nullptr;
}

// Takes ownership; the entry stays at its heap address, so raw pointers taken before the move
// remain valid. The stored index is what lets destroy remove it without a search.
BodyEntry& World::Impl::keep(std::unique_ptr<BodyEntry> e) {
  e->index = bodies.size();
  e->bornStep = steps;
  e->changedList = &changed;
  if (e->kind == Kind::Dynamic) dynamicBodies.push_back(e.get());
  if (e->rigidbody) rigidBodies.push_back(e.get());
  bodies.push_back(std::move(e));
  return *bodies.back();
}

// Frees the entry, so e and its Bullet object are gone on return; the collider shapes belong to
// their ShapeEntry and survive.
void World::Impl::destroy(BodyEntry& e) {
  // Also serves objects that joined through addCollisionObject: Bullet finds nothing in its list
  // of simulated bodies and goes on to remove the collision object.
  dynamics->removeRigidBody(e.object.get());
  if (e.moving) std::erase(moving, &e);
  if (e.changed) std::erase(changed, &e);
  if (e.kind == Kind::Dynamic) std::erase(dynamicBodies, &e);
  if (e.rigidbody) std::erase(rigidBodies, &e);
  std::size_t i = e.index;
  // The last entry fills the hole and takes over its index: with five entries and i = 1, entry 4
  // moves to slot 1. Order in the list is not kept.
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
  c.transform().addWatch(s);
  refreshShape(s);
  place(s);
}

// The entry is freed by the last line, so everything that points at it must let go first: the
// transform's watch, the Bullet object using its shape, the touching pairs and the misplaced list.
void World::Impl::removeCollider(Collider& c) {
  ShapeEntry* s = c.entry_;
  c.transform().removeWatch(*s);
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

// Keeps the entry and its id, so pairs keyed by that id stay known. Dropping the shape forces
// refreshShape to build even when the scale is unchanged.
void World::Impl::rebuildCollider(Collider& c) {
  ShapeEntry& s = *c.entry_;
  detach(s);
  s.shape.reset();
  refreshShape(s);
  place(s);
}

// For an object that holds one shape directly; on a rigid body's entry this would replace the
// compound. Moving the old shape out also leaves s.shape empty, so refreshShape cannot return
// early.
void World::Impl::reshape(BodyEntry& e, ShapeEntry& s) {
  // Bullet still holds the old shape until it has the new one.
  std::unique_ptr<btCollisionShape> old = std::move(s.shape);
  refreshShape(s);
  e.object->setCollisionShape(s.shape.get());
  // Cached pair tests were made for the old shape; the new one meets what it overlaps afresh,
  // and, as a collider placed anew, takes no speed from this move.
  if (btBroadphaseProxy* proxy = e.object->getBroadphaseHandle())
    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
  e.bornStep = steps;
}

// A changed scale frees the old shape on assignment, so no Bullet object may still use it by then.
// The user pointer leads from a Bullet shape back to its entry, which configure and the ray casts
// rely on.
void World::Impl::refreshShape(ShapeEntry& s) {
  Vec3 scale = s.collider->transform().lossyScale();
  if (s.shape && scale == s.builtScale) return;
  s.builtScale = scale;
  s.shape = detail::buildShape(detail::scaledShape(*s.collider, scale));
  s.shape->setUserPointer(&s);
}

// Expects a detached entry. Solid colliders under a body become children of its compound; triggers
// always get their own object and only remember the body.
void World::Impl::place(ShapeEntry& s) {
  refreshShape(s);
  Rigidbody* rb = nearestBody(*s.collider);
  if (rb && !s.collider->isTrigger())
    addChild(*rb->entry_, s);
  else
    addStandalone(s, rb);
}

// Does nothing for an entry that is not placed. An object without a rigidbody exists for this one
// collider and goes with it; a rigid body's object stays, even with no children left.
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
  // Bullet measures a kinematic object's speed from this transform, so one left at the identity
  // would read as a huge jump.
  o.setInterpolationWorldTransform(pose);
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setUserPointer(e.get());
  e->stepPosition = toVec(pose.getOrigin());
  e->stepRotation = toQuat(pose.getRotation());
  e->stamp = s.stamp = c.transform().worldStamp();
  s.body = e.get();
  BodyEntry& entry = keep(std::move(e));
  // A trigger switched on around a collider at rest overlaps it as much as one swept into it:
  // it stays awake for its first step, so that pair is found too (moveKinematics). It counts as
  // moving before the broadphase first pairs it, so that the pair filter lets that pair in.
  if (c.isTrigger()) markMoving(entry);
  // The explicit groups replace Bullet's static default, under which such objects never pair with
  // each other.
  dynamics->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Bullet skips a pair when both sides are inactive, so resting colliders cost no contact tests
  // among themselves.
  o.forceActivationState(ISLAND_SLEEPING);
}

// The child's pose is relative to the body: a body at (10,0,0) and a collider at (10,1,0), both
// unrotated, give (0,1,0).
void World::Impl::addChild(BodyEntry& body, ShapeEntry& s) {
  btTransform local = bodyPose(*body.rigidbody).inverse() * colliderPose(*s.collider);
  body.compound->addChildShape(local, s.shape.get());
  body.shapes.push_back(&s);
  s.body = &body;
  s.stamp = s.collider->transform().worldStamp() - body.rigidbody->transform().worldStamp();
  childrenChanged(body);
}

// Must follow each change to the compound's children. Mass properties depend on them, and the
// broadphase part applies only once the object has a proxy.
void World::Impl::childrenChanged(BodyEntry& body) {
  body.compound->recalculateLocalAabb();
  if (body.kind == Kind::Dynamic) configure(body);
  if (btBroadphaseProxy* proxy = body.object->getBroadphaseHandle()) {
    // Cached contacts name children by index, and the indices just changed.
    broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
    dynamics->updateSingleAabb(body.object.get());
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
  // Otherwise addRigidBody would overwrite the gravity configure has set, and a body with gravity
  // off would fall.
  o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  o.setSleepingThresholds(kSleepLinear, kSleepAngular);
  e->stepPosition = toVec(pose.getOrigin());
  e->stepRotation = toQuat(pose.getRotation());
  e->stamp = rb.transform().worldStamp();
  rb.entry_ = e.get();
  rb.world_ = &world;
  BodyEntry& body = keep(std::move(e));
  rb.transform().addWatch(body);
  if (body.kind == Kind::Dynamic) {
    o.setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Gives the object its mass before it joins; it was built with mass 0, which Bullet treats as
    // static.
    configure(body);
    dynamics->addRigidBody(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    o.setLinearVelocity(toBt(rb.velocity_));
    o.setAngularVelocity(toBt(rb.angularVelocity_));
  } else {
    o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    dynamics->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    o.forceActivationState(ISLAND_SLEEPING);
  }
  // Colliders below that have no nearer body join this one (triggers ride along on their own).
  std::vector<ShapeEntry*> adopt;
  // Takes colliders from a body further up too, since nearestBody now stops at rb. Triggers are
  // placed again so that they record the new body.
  for (auto& s : shapes)
    if (s->body != &body && nearestBody(*s->collider) == &rb) adopt.push_back(s.get());
  for (ShapeEntry* s : adopt) {
    detach(*s);
    place(*s);
  }
}

void World::Impl::removeBody(Rigidbody& rb) {
  BodyEntry& body = *rb.entry_;
  // Saved so that a later addBody starts with the same motion; pushes still waiting for a step are
  // dropped.
  rb.velocity_ = toVec(body.object->getLinearVelocity());
  rb.angularVelocity_ = toVec(body.object->getAngularVelocity());
  rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingTorque_ = rb.pendingAngularAcceleration_ = Vec3{};
  rb.entry_ = nullptr;
  rb.transform().removeWatch(body);
  std::erase(rigidBodies, &body);
  // Copied, because the entry's own list is cleared and the entry destroyed before these colliders
  // are placed again.
  std::vector<ShapeEntry*> orphans(body.shapes.begin(), body.shapes.end());
  for (ShapeEntry* s : orphans) {
    body.compound->removeChildShape(s->shape.get());
    s->body = nullptr;
  }
  body.shapes.clear();
  // Riding triggers are gathered before any is detached, since detaching reorders the list being
  // walked.
  for (auto& b : bodies)
    if (b->attached == &rb) orphans.push_back(b->shapes.front());
  destroy(body);
  for (ShapeEntry* s : orphans) {
    // Does nothing for former compound children, whose body is already null; for a trigger it
    // destroys the old object. Each then joins the next body up or stands alone.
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
    // With no volume at all the mass is split evenly, which avoids a division by zero.
    float share = total > 0 ? detail::volume(detail::scaledShape(*s->collider, s->builtScale)) / total
                            : 1.0f / static_cast<float>(e.shapes.size());
    float m = rb.mass_ * share;
    btVector3 own;
    e.compound->getChildShape(i)->calculateLocalInertia(m, own);
    const btTransform& local = e.compound->getChildTransform(i);
    const btMatrix3x3& r = local.getBasis();
    btVector3 d = local.getOrigin();
    for (int k = 0; k < 3; ++k) {
      // The diagonal of the child's inertia turned into the body's axes; off-diagonal terms are
      // dropped. A quarter turn about z swaps own x and y.
      btScalar rotated = r[k][0] * r[k][0] * own[0] + r[k][1] * r[k][1] * own[1] + r[k][2] * r[k][2] * own[2];
      // Parallel axis theorem: two children of mass 1 at x = -1 and x = 1 add nothing about x and
      // 2 in total about y and z.
      inertia[k] += rotated + m * (d.length2() - d[k] * d[k]);
    }
  }
  // Bullet reads a zero inertia as infinite, so a body without colliders would never turn under a
  // torque.
  if (e.shapes.empty()) inertia.setValue(0.1f * rb.mass_, 0.1f * rb.mass_, 0.1f * rb.mass_);
  o.setMassProps(rb.mass_, inertia);
  o.updateInertiaTensor();
  o.setGravity(rb.useGravity_ ? toBt(world.gravity_) : btVector3(0, 0, 0));
  Constraints c = rb.constraints_;
  // Bullet scales forces and impulses by these factors: FreezePositionX alone gives a linear
  // factor of (0,1,1).
  auto free = [c](Constraints flag) { return hasAll(c, flag) ? 0.0f : 1.0f; };
  btVector3 linear(free(Constraints::FreezePositionX), free(Constraints::FreezePositionY),
                   free(Constraints::FreezePositionZ));
  btVector3 angular(free(Constraints::FreezeRotationX), free(Constraints::FreezeRotationY),
                    free(Constraints::FreezeRotationZ));
  o.setLinearFactor(linear);
  o.setAngularFactor(angular);
}

// A key packs two ids, one in each 32-bit half, and the id may be in either: forgetting 3 drops
// both (3,7) and (2,3).
void World::Impl::forgetPairs(std::uint32_t id) {
  std::erase_if(touching, [id](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
  });
}

// The flag keeps an entry in the list at most once, and destroy searches the list only when it is
// set. Dynamic and already kinematic objects keep their flags.
void World::Impl::markMoving(BodyEntry& e) {
  if (e.moving) return;
  e.moving = true;
  moving.push_back(&e);
  btRigidBody& o = *e.object;
  // As a kinematic object Bullet gives it the speed of its moves, and the solver feels that.
  if (o.isStaticObject())
    o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
}

}  // namespace physics
