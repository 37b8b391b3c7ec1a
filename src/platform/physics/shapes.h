#pragma once
// A collider's geometry in world units, and the Bullet shape built from it. Private to the
// physics library.

#include <memory>

#include "platform/physics/collider.h"

class btCollisionShape;

namespace physics::detail {

// The collider's dimensions after scaling, never below a tiny positive size.
struct ScaledShape {
  ShapeType type = ShapeType::Sphere;
  float radius = 0;          // sphere and capsule
  engine::Vec3 halfExtents;  // box
  float halfSegment = 0;     // capsule: half the distance between its two end centres
  int axis = 1;              // capsule: local long axis
};

ScaledShape scaledShape(const Collider& c, engine::Vec3 scale);
// The largest sphere about the shape's centre that fits inside it.
float innerRadius(const ScaledShape& s);
float volume(const ScaledShape& s);
// The Bullet shape centred on its own origin; the caller places it.
std::unique_ptr<btCollisionShape> buildShape(const ScaledShape& s);

}  // namespace physics::detail
