// One fixed step's motion: moved transforms into the world, forces, continuous sweeps, poses back.

#include "platform/physics/world_impl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/convert.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/runtime/object.h"

namespace physics {

using detail::BodyEntry;
using detail::bodyPose;
using detail::colliderPose;
using detail::entryOf;
using detail::Kind;
using detail::reports;
using detail::ShapeEntry;
using detail::toBt;
using detail::toQuat;
using detail::toVec;
using engine::Quat;
using engine::Vec3;

namespace {

// Continuous detection sweeps a sphere this much smaller than the shape's inner sphere, so a
// body sliding along a surface does not catch on it, and starts once a step moves the body by
// more than this part of that sphere's radius.
constexpr float kSweepShrink = 0.8f;
constexpr float kSweepStart = 0.5f;
// Bullet's allowance for a sweep that starts just touching.
constexpr float kSweepAllowedPenetration = 0.04f;

// Bullet keeps damping as a per-second survival fraction; ours is v ← v·max(0, 1 − d·dt).
float bulletDamping(float drag, float dt) {
  float keep = std::max(0.0f, 1.0f - drag * dt);
  return keep <= 0 ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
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

// Every trigger a continuous body's sweep touches, added to `hits` once each.
struct TriggerSweep final : btCollisionWorld::ConvexResultCallback {
  TriggerSweep(const BodyEntry& self, std::vector<ShapeEntry*>& hits) : self_(self), hits_(hits) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    BodyEntry* other = entryOf(proxy);
    return other && other->kind == Kind::Trigger && reports(self_, *other);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    ShapeEntry* s = entryOf(r.m_hitCollisionObject)->shapes.front();
    if (std::find(hits_.begin(), hits_.end(), s) == hits_.end()) hits_.push_back(s);
    return m_closestHitFraction;  // keep looking
  }
  const BodyEntry& self_;
  std::vector<ShapeEntry*>& hits_;
};

}  // namespace

void World::Impl::sync(Bounds bounds) {
  // Only objects whose transforms were written since the last sync can have moved.
  syncing.swap(changed);
  for (BodyEntry* e : syncing) {
    e->changed = false;
    if (e->rigidbody)
      syncBody(*e);
    else
      syncStandalone(*e, bounds);
  }
  syncing.clear();
  placing.swap(misplaced);
  for (ShapeEntry* s : placing) {
    detach(*s);
    place(*s);
  }
  placing.clear();
}

void World::Impl::syncStandalone(BodyEntry& e, Bounds bounds) {
  ShapeEntry& s = *e.shapes.front();
  const Collider& c = *s.collider;
  std::uint64_t stamp = c.transform().worldStamp();
  if (stamp == s.stamp) return;
  s.stamp = e.stamp = stamp;
  Rigidbody* rb = nearestBody(c);
  if (e.kind == Kind::Static ? rb != nullptr : rb != e.attached) {
    misplaced.push_back(&s);
    return;
  }
  engine::Transform::Pose pose = c.transform().worldPose();
  if (pose.scale != s.builtScale) reshape(e, s);
  // Moving before the broadphase sees the new bounds, so that its pair filter knows.
  bool starts = !e.moving;
  markMoving(e);
  e.object->setWorldTransform(colliderPose(c, pose));
  if (bounds == Bounds::Now || starts) dynamics->updateSingleAabb(e.object.get());
  if (starts) {
    // Pairs refused while it rested are asked for again, even where the new bounds fit the old.
    btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
    broadphase->setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, dispatcher.get());
  }
}

void World::Impl::syncBody(BodyEntry& e) {
  Rigidbody& rb = *e.rigidbody;
  std::uint64_t stamp = rb.transform().worldStamp();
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
    dynamics->updateSingleAabb(&o);
  }
  bool childMoved = false;
  for (ShapeEntry* s : e.shapes) {
    const engine::Transform& t = s->collider->transform();
    std::uint64_t relative = t.worldStamp() - stamp;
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
    dynamics->updateSingleAabb(e.object.get());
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
    bool newTrigger = e.kind == Kind::Trigger && e.bornStep == steps;
    if (moved || newTrigger) {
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
      // Asleep, Bullet no longer refreshes its bounds, which a ray cast may have left elsewhere.
      dynamics->updateSingleAabb(&o);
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
    // Frozen axes take hold here, at the step, not when they were set.
    if (rb.constraints_ != Constraints::None) {
      o.setLinearVelocity(o.getLinearVelocity() * o.getLinearFactor());
      o.setAngularVelocity(o.getAngularVelocity() * o.getAngularFactor());
    }
    o.setDamping(bulletDamping(rb.drag_, dt), bulletDamping(rb.angularDrag_, dt));
    Vec3 pushes = rb.pendingForce_ / rb.mass_ + rb.pendingAcceleration_;
    Vec3 spins = toVec(o.getInvInertiaTensorWorld() * toBt(rb.pendingTorque_)) + rb.pendingAngularAcceleration_;
    if (pushes != Vec3{} || spins != Vec3{}) {
      o.setLinearVelocity(o.getLinearVelocity() + toBt(pushes * dt) * o.getLinearFactor());
      Vec3 w = toVec(o.getAngularVelocity() + toBt(spins * dt) * o.getAngularFactor());
      o.setAngularVelocity(toBt(detail::limitSpin(w, rb.maxAngularVelocity_)));
      rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingTorque_ = rb.pendingAngularAcceleration_ = Vec3{};
    }
    e->velocityBefore = toVec(o.getLinearVelocity());
    e->positionBefore = toVec(o.getWorldTransform().getOrigin());
  }
}

void World::Impl::sweepContinuous() {
  swept.clear();
  for (BodyEntry* e : dynamicBodies) {
    Rigidbody& rb = *e->rigidbody;
    btRigidBody& o = *e->object;
    if (rb.detection_ != CollisionDetection::Continuous || !o.isActive()) continue;
    btVector3 from = toBt(e->positionBefore);
    btTransform to = o.getWorldTransform();
    btVector3 motion = to.getOrigin() - from;
    // Each child is swept as the sphere that fits inside it, along the body's path.
    probes.clear();
    for (int i = 0; i < e->compound->getNumChildShapes(); ++i) {
      auto* s = static_cast<ShapeEntry*>(e->compound->getChildShape(i)->getUserPointer());
      float inner = detail::innerRadius(detail::scaledShape(*s->collider, s->builtScale));
      if (motion.length() > inner * kSweepStart)
        probes.push_back({s, inner, toVec(to.getBasis() * e->compound->getChildTransform(i).getOrigin())});
    }
    if (probes.empty()) continue;
    float best = 1;
    for (const Probe& p : probes) {
      btSphereShape sphere(p.radius * kSweepShrink);
      btTransform start(btQuaternion::getIdentity(), from + toBt(p.offset));
      btTransform end(btQuaternion::getIdentity(), to.getOrigin() + toBt(p.offset));
      SweepCallback hit(*e, start.getOrigin(), end.getOrigin());
      dynamics->convexSweepTest(&sphere, start, end, hit, kSweepAllowedPenetration);
      if (hit.hasHit()) best = std::min(best, static_cast<float>(hit.m_closestHitFraction));
    }
    if (best < 1) {
      // Stop where the path first meets a solid collider; the next step's contact bounces it.
      to.setOrigin(from + motion * best);
      o.setWorldTransform(to);
      o.setInterpolationWorldTransform(to);
      dynamics->updateSingleAabb(&o);
    }
    // Triggers the path crossed count as entered even when the step jumped past them.
    for (const Probe& p : probes) {
      btSphereShape sphere(p.radius);
      btTransform start(btQuaternion::getIdentity(), from + toBt(p.offset));
      btTransform end(btQuaternion::getIdentity(), to.getOrigin() + toBt(p.offset));
      crossed.clear();
      TriggerSweep sweep(*e, crossed);
      dynamics->convexSweepTest(&sphere, start, end, sweep);
      for (ShapeEntry* t : crossed) swept.push_back({p.shape, t});
    }
  }
}

void World::Impl::writeBack() {
  for (BodyEntry* e : dynamicBodies) {
    Rigidbody& rb = *e->rigidbody;
    btRigidBody& o = *e->object;
    if (!o.isActive()) continue;
    o.setAngularVelocity(toBt(detail::limitSpin(toVec(o.getAngularVelocity()), rb.maxAngularVelocity_)));
    engine::Transform& t = rb.transform();
    const btTransform& pose = o.getWorldTransform();
    t.setPosition(toVec(pose.getOrigin()));
    t.setRotation(toQuat(pose.getRotation()));
    e->stamp = t.worldStamp();
  }
}

}  // namespace physics
