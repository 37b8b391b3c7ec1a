/*
 * Colliders keep their shape settings themselves and hand changes to the world only while they
 * have an entry there. A setter called on a disabled collider just stores the value, and OnEnable
 * adds the collider with whatever is set by then. Bounds are worked out from the transform on each
 * call.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collision.h"
#include "platform/physics/entries.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shapes.h"
#include "platform/physics/world.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace physics {

using engine::Vec3;

bool Bounds::contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  // Points exactly on a face count as inside.
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Collider::~Collider() {
  if (entry_) world_->remove(*this);
}

void Collider::OnEnable() { runtime().service<World>().add(*this); }

void Collider::OnDisable() {
  if (entry_) world_->remove(*this);
}

void Collider::setIsTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  shapeChanged();
}

void Collider::setMaterial(std::shared_ptr<PhysicMaterial> material) { material_ = std::move(material); }

const PhysicMaterial& Collider::effectiveMaterial() const { return material_ ? *material_ : defaultMaterial(); }

Rigidbody* Collider::attachedRigidbody() const {
  // In the world, the entry's body gives the answer. Outside it, the search climbs from the
  // collider's own object and passes over bodies that are not in the world.
  if (entry_) return entry_->body->owner();
  for (const engine::GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->inWorld()) return rb;
  return nullptr;
}

void Collider::setCenter(Vec3 c) {
  center_ = c;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (entry_) world_->rebuild(*this);
}

Bounds Collider::bounds() const {
  const engine::Transform& t = transform();
  detail::ScaledShape s = detail::scaledShape(*this, t.lossyScale());
  engine::Quat q = t.rotation();
  Bounds b{t.transformPoint(center_), {}};
  // The world box of a rotated box: each world axis gathers the rotated local half axes.
  auto spread = [&](Vec3 half) {
    // A box with half extents of 1 turned 45 degrees about z reaches 0.71 + 0.71 = 1.41 along x
    // and y, and still 1 along z.
    Vec3 ax = q * Vec3{half.x, 0, 0}, ay = q * Vec3{0, half.y, 0}, az = q * Vec3{0, 0, half.z};
    return Vec3{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  };
  switch (s.type) {
    case ShapeType::Sphere: b.extents = {s.radius, s.radius, s.radius}; break;
    case ShapeType::Box: b.extents = spread(s.halfExtents); break;
    case ShapeType::Capsule: {
      Vec3 axis{s.axis == 0 ? 1.0f : 0.0f, s.axis == 1 ? 1.0f : 0.0f, s.axis == 2 ? 1.0f : 0.0f};
      Vec3 seg = q * (axis * s.halfSegment);
      // The end of the inner segment plus the round cap: upright, with half segment 0.5 and radius
      // 0.5, the extents are (0.5, 1, 0.5).
      b.extents = {std::fabs(seg.x) + s.radius, std::fabs(seg.y) + s.radius, std::fabs(seg.z) + s.radius};
      break;
    }
  }
  return b;
}

void SphereCollider::setRadius(float r) {
  radius_ = std::max(0.0f, r);
  shapeChanged();
}

void BoxCollider::setSize(Vec3 s) {
  size_ = s;
  shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
  radius_ = std::max(0.0f, r);
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = std::max(0.0f, h);
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  // Out-of-range axes go to the nearest valid one: 5 becomes 2, the z axis.
  direction_ = std::clamp(axis, 0, 2);
  shapeChanged();
}

engine::GameObject& Collision::gameObject() const { return other_->gameObject(); }

engine::Transform& Collision::transform() const { return other_->transform(); }

Rigidbody* Collision::rigidbody() const { return other_->attachedRigidbody(); }

// The hit stores just the collider, so these lookups need it non-null and still alive.
engine::GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }

engine::Transform& RaycastHit::transform() const { return collider->transform(); }

Rigidbody* RaycastHit::rigidbody() const { return collider->attachedRigidbody(); }

}  // namespace physics
