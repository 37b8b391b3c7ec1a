#include "platform/physics/shapes.h"

// Deriving from Bullet's box brings its inline virtual functions into this file, and GCC then
// warns inside Bullet's own header about a vector it fills through a pointer.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace physics::detail {
namespace {
constexpr float kMinSize = 1e-4f;
// Bullet's default box margin, lowered for boxes thinner than twice of it.
constexpr float kBoxMargin = 0.04f;

float axisOf(engine::Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// A shape whose bounds reach a contact margin beyond its surface. Bullet drops a body's contact
// with a surface the moment the bounds of the body's shape stop overlapping it, while its own
// contact points live on within the margin; with exact bounds a ball resting or rolling on the
// ground lost its contact whenever the solver lifted it a hair clear, fell a few millimetres and
// touched down again as a new contact. The margin is Bullet's own contact-breaking distance.
template <class Shape>
class WithContactMargin final : public Shape {
 public:
  using Shape::Shape;
  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
    Shape::getAabb(t, aabbMin, aabbMax);
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    aabbMin -= margin;
    aabbMax += margin;
  }
};
}  // namespace

ScaledShape scaledShape(const Collider& c, engine::Vec3 scale) {
  engine::Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  ScaledShape out;
  out.type = c.shapeType();
  switch (c.shapeType()) {
    case ShapeType::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      out.radius = std::max(kMinSize, sphere.radius() * std::max({s.x, s.y, s.z}));
      break;
    }
    case ShapeType::Box: {
      engine::Vec3 half = static_cast<const BoxCollider&>(c).size().scaled(s) * 0.5f;
      out.halfExtents = {std::max(kMinSize, std::fabs(half.x)), std::max(kMinSize, std::fabs(half.y)),
                         std::max(kMinSize, std::fabs(half.z))};
      break;
    }
    case ShapeType::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      out.axis = capsule.direction();
      float along = axisOf(s, out.axis);
      float across = std::max(axisOf(s, (out.axis + 1) % 3), axisOf(s, (out.axis + 2) % 3));
      out.radius = std::max(kMinSize, capsule.radius() * across);
      out.halfSegment = std::max(0.0f, capsule.height() * along * 0.5f - out.radius);
      break;
    }
  }
  return out;
}

float innerRadius(const ScaledShape& s) {
  if (s.type == ShapeType::Box) return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
  return s.radius;
}

float volume(const ScaledShape& s) {
  constexpr float pi = std::numbers::pi_v<float>;
  float ball = 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
  switch (s.type) {
    case ShapeType::Sphere: return ball;
    case ShapeType::Box: return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ShapeType::Capsule: return ball + pi * s.radius * s.radius * 2 * s.halfSegment;
  }
  return ball;
}

std::unique_ptr<btCollisionShape> buildShape(const ScaledShape& s) {
  switch (s.type) {
    case ShapeType::Sphere: return std::make_unique<WithContactMargin<btSphereShape>>(s.radius);
    case ShapeType::Box: {
      auto box =
          std::make_unique<WithContactMargin<btBoxShape>>(btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z));
      box->setMargin(std::min(kBoxMargin, innerRadius(s) * 0.5f));
      return box;
    }
    case ShapeType::Capsule:
      if (s.axis == 0) return std::make_unique<WithContactMargin<btCapsuleShapeX>>(s.radius, 2 * s.halfSegment);
      if (s.axis == 2) return std::make_unique<WithContactMargin<btCapsuleShapeZ>>(s.radius, 2 * s.halfSegment);
      return std::make_unique<WithContactMargin<btCapsuleShape>>(s.radius, 2 * s.halfSegment);
  }
  return std::make_unique<WithContactMargin<btSphereShape>>(s.radius);
}

}  // namespace physics::detail

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
