#pragma once
// Colliders: the shapes that touch. Each is a behaviour, so enabling, disabling, activating and
// removing its object take it in and out of the physics world (OnEnable / OnDisable).
//
// A collider belongs to the nearest enabled Rigidbody on its object or a parent; without one it
// is static. A static collider whose transform moves (a tween, a bobbing trampoline, code) is
// moved kinematically on the next step, so contacts feel its speed. Sizes scale with the
// transform's lossyScale. Setters take effect at once, also while the collider is in the world.

#include <memory>

#include "platform/physics/material.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace physics {

class Rigidbody;
class World;
namespace detail {
struct ShapeEntry;
}

// An axis-aligned box in world space.
struct Bounds {
  engine::Vec3 center;
  engine::Vec3 extents;  // half the size
  engine::Vec3 size() const { return extents * 2; }
  engine::Vec3 min() const { return center - extents; }
  engine::Vec3 max() const { return center + extents; }
  bool contains(engine::Vec3 p) const;
};

enum class ShapeType { Sphere, Box, Capsule };

class Collider : public engine::Behaviour {
 public:
  ~Collider() override;

  // Which of the three shapes this is.
  ShapeType shapeType() const { return type_; }

  // A trigger reports what enters it (OnTriggerEnter) and never pushes back.
  bool isTrigger() const { return trigger_; }
  void setIsTrigger(bool on);

  // The shared material, or null: then the default material applies.
  const std::shared_ptr<PhysicMaterial>& material() const { return material_; }
  // Null removes the material (back to the default one).
  void setMaterial(std::shared_ptr<PhysicMaterial> material);
  // The material contacts use: material() or the default.
  const PhysicMaterial& effectiveMaterial() const;

  // The rigid body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  // Shape centre in the object's local space (scaled with the object).
  engine::Vec3 center() const { return center_; }
  void setCenter(engine::Vec3 c);

  // The world-space box around the shape, from the transform as it is now.
  Bounds bounds() const;
  // True while the collider is part of the physics world.
  bool inWorld() const { return entry_ != nullptr; }

  // Joining and leaving the physics world follow the behaviour's own hooks.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(ShapeType type) : type_(type) {}
  // Sizes changed: the world rebuilds the shape.
  void shapeChanged();

  // Shape data; each shape class shows the fields it uses.
  float radius_ = 0.5f;
  engine::Vec3 size_{1, 1, 1};
  float height_ = 2;
  int direction_ = 1;

 private:
  friend class World;
  ShapeType type_;
  bool trigger_ = false;
  engine::Vec3 center_{};
  std::shared_ptr<PhysicMaterial> material_;
  World* world_ = nullptr;
  detail::ShapeEntry* entry_ = nullptr;  // owned by the world while in it
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ShapeType::Sphere) {}
  // Radius before scaling (the largest scale axis applies).
  float radius() const { return radius_; }
  void setRadius(float r);
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ShapeType::Box) {}
  // Full edge lengths before scaling.
  engine::Vec3 size() const { return size_; }
  void setSize(engine::Vec3 s);
};

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(ShapeType::Capsule) {}
  // Radius of the rounded ends before scaling (the larger of the two cross axes' scales applies).
  float radius() const { return radius_; }
  void setRadius(float r);
  // Total length, ends included, before scaling; never less than two radii.
  float height() const { return height_; }
  void setHeight(float h);
  // The long axis in local space: 0 x, 1 y (default), 2 z.
  int direction() const { return direction_; }
  void setDirection(int axis);
};

}  // namespace physics
