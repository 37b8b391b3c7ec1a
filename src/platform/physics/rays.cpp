// Ray casts: Bullet's broadphase finds the objects whose bounds the ray crosses, and the ray meets
// each of their shapes exactly (a sphere, a box or a capsule), not by Bullet's iterative convex
// cast, which costs some thousand instructions a shape.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/convert.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/physics/world_impl.h"

namespace physics {

using detail::BodyEntry;
using detail::entryOf;
using detail::Kind;
using detail::ScaledShape;
using detail::ShapeEntry;
using detail::toBt;
using detail::toVec;
using engine::Vec3;

namespace {

constexpr float kRayReach = 1e5f;

// How far along a ray (from, unit dir) anything in the world can be, up to `reach`: where the ray
// leaves the box around every object's bounds, plus a margin; 0 when it never meets that box.
// A ray cast no longer than that finds what an endless one would, and the broadphase visits fewer
// bounds along it.
constexpr float kRayMargin = 1;
float reachInWorld(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& dir, float reach) {
  btVector3 lo, hi;
  bool any = false;
  for (const btDbvt& set : broadphase.m_sets) {
    if (!set.m_root) continue;
    const btDbvtVolume& v = set.m_root->volume;
    if (!any) {
      lo = v.Mins();
      hi = v.Maxs();
      any = true;
    } else {
      lo.setMin(v.Mins());
      hi.setMax(v.Maxs());
    }
  }
  if (!any) return 0;
  float enter = 0, exit = reach;
  for (int k = 0; k < 3; ++k) {
    if (dir[k] == 0) {
      if (from[k] < lo[k] || from[k] > hi[k]) return 0;
      continue;
    }
    float t1 = (lo[k] - from[k]) / dir[k], t2 = (hi[k] - from[k]) / dir[k];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
  }
  if (enter > exit) return 0;
  return std::min(reach, exit + kRayMargin);
}

// Where a ray (from + t·dir, dir unit) enters a shape, in the shape's own frame.
struct Entry {
  float t = std::numeric_limits<float>::infinity();
  btVector3 normal;  // outward, unit
};

// A ray that starts inside a shape never meets it: a ball looking down from its own centre sees
// what lies below, not itself.
bool sphereEntry(const btVector3& from, const btVector3& dir, float radius, Entry& out) {
  float b = from.dot(dir);
  float c = from.length2() - radius * radius;
  if (c <= 0 || b >= 0) return false;
  float disc = b * b - c;
  if (disc < 0) return false;
  out.t = -b - std::sqrt(disc);
  out.normal = (from + dir * out.t) / radius;
  return true;
}

bool boxEntry(const btVector3& from, const btVector3& dir, const Vec3& half, Entry& out) {
  const float h[3] = {half.x, half.y, half.z};
  float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
  int axis = -1;
  float side = 0;
  for (int k = 0; k < 3; ++k) {
    if (dir[k] == 0) {
      if (std::fabs(from[k]) > h[k]) return false;
      continue;
    }
    float t1 = (-h[k] - from[k]) / dir[k], t2 = (h[k] - from[k]) / dir[k];
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > enter) {
      enter = t1;
      axis = k;
      side = s;
    }
    exit = std::min(exit, t2);
  }
  if (axis < 0 || enter <= 0 || enter > exit) return false;
  out.t = enter;
  out.normal = btVector3(0, 0, 0);
  out.normal[axis] = side;
  return true;
}

// A capsule along `axis`: the cylinder's side first, else the nearer end's sphere.
bool capsuleEntry(const btVector3& from, const btVector3& dir, const ScaledShape& s, Entry& out) {
  const int a = s.axis;
  auto inside = [&](const btVector3& p) {
    btVector3 onSegment(0, 0, 0);
    onSegment[a] = std::clamp(p[a], -s.halfSegment, s.halfSegment);
    return (p - onSegment).length2() <= s.radius * s.radius;
  };
  if (inside(from)) return false;
  // The side: the ray's distance from the axis, across it.
  btVector3 p = from, d = dir;
  p[a] = 0;
  d[a] = 0;
  float dd = d.length2();
  if (dd > 0) {
    float b = p.dot(d), c = p.length2() - s.radius * s.radius;
    float disc = b * b - dd * c;
    if (disc >= 0) {
      float t = (-b - std::sqrt(disc)) / dd;
      float along = from[a] + dir[a] * t;
      if (t > 0 && std::fabs(along) <= s.halfSegment) {
        out.t = t;
        btVector3 n = from + dir * t;
        n[a] = 0;
        out.normal = n / s.radius;
        return true;
      }
    }
  }
  bool hit = false;
  for (float end : {-s.halfSegment, s.halfSegment}) {
    btVector3 centre(0, 0, 0);
    centre[a] = end;
    Entry cap;
    if (sphereEntry(from - centre, dir, s.radius, cap) && cap.t < out.t) {
      out = cap;
      hit = true;
    }
  }
  return hit;
}

// The ray against one collider's shape placed at `pose`; the normal comes back in the world.
bool shapeEntry(const ShapeEntry& shape, const btTransform& pose, const btVector3& from, const btVector3& dir,
                Entry& out) {
  ScaledShape s = detail::scaledShape(*shape.collider, shape.builtScale);
  btVector3 localFrom = pose.invXform(from);
  btVector3 localDir = pose.getBasis().transpose() * dir;
  bool hit = false;
  switch (s.type) {
    case ShapeType::Sphere: hit = sphereEntry(localFrom, localDir, s.radius, out); break;
    case ShapeType::Box: hit = boxEntry(localFrom, localDir, s.halfExtents, out); break;
    case ShapeType::Capsule: hit = capsuleEntry(localFrom, localDir, s, out); break;
  }
  if (hit) out.normal = pose.getBasis() * out.normal;
  return hit;
}

// Every object whose bounds the ray crosses, in the broadphase's order: the nearest shape met.
struct ClosestAlongRay final : btBroadphaseRayCallback {
  ClosestAlongRay(const btVector3& from, const btVector3& dir, float reach, bool triggers, const Rigidbody* ignored)
      : from_(from), dir_(dir), triggers_(triggers), ignored_(ignored) {
    for (int k = 0; k < 3; ++k) {
      m_rayDirectionInverse[k] = dir[k] == 0 ? BT_LARGE_FLOAT : 1 / dir[k];
      m_signs[k] = m_rayDirectionInverse[k] < 0;
    }
    m_lambda_max = reach;
    best.t = reach;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const BodyEntry* e = entryOf(proxy);
    if (!e || (!triggers_ && e->kind == Kind::Trigger) || (ignored_ && e->owner() == ignored_)) return true;
    const btTransform& pose = e->object->getWorldTransform();
    if (!e->compound) {
      consider(*e->shapes.front(), pose);
      return true;
    }
    for (int i = 0; i < e->compound->getNumChildShapes(); ++i)
      consider(*static_cast<ShapeEntry*>(e->compound->getChildShape(i)->getUserPointer()),
               pose * e->compound->getChildTransform(i));
    return true;
  }
  void consider(ShapeEntry& shape, const btTransform& pose) {
    Entry entry;
    if (!shapeEntry(shape, pose, from_, dir_, entry) || entry.t >= best.t) return;
    best = entry;
    hit = &shape;
  }

  Entry best;
  ShapeEntry* hit = nullptr;

 private:
  btVector3 from_, dir_;
  bool triggers_;
  const Rigidbody* ignored_;
};

}  // namespace

std::optional<RaycastHit> World::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers,
                                         const Rigidbody* ignored) {
  Vec3 dir = direction.normalized();
  if (dir == Vec3{} || !(maxDistance > 0)) return std::nullopt;
  impl_->sync(Impl::Bounds::Now);
  btVector3 from = toBt(origin), unit = toBt(dir);
  float reach = reachInWorld(*impl_->broadphase, from, unit, std::min(maxDistance, kRayReach));
  if (!(reach > 0)) return std::nullopt;
  ClosestAlongRay ray(from, unit, reach, hitTriggers, ignored);
  impl_->broadphase->rayTest(from, from + unit * reach, ray);
  if (!ray.hit) return std::nullopt;
  RaycastHit hit;
  hit.point = toVec(from + unit * ray.best.t);
  hit.normal = toVec(ray.best.normal).normalized();
  hit.distance = ray.best.t;
  hit.collider = ray.hit->collider;
  return hit;
}

}  // namespace physics
