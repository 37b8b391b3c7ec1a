#pragma once
// The physics world, over Bullet: one per runtime, reached by rt.service<physics::World>().
//
// Per fixed step (Service::fixedStep, after the FixedUpdate hooks):
//   1. moved transforms reach the world: rigid bodies teleport, moved static colliders move
//      kinematically (their speed is the move over the step), only moved ones are refreshed
//   2. pending forces are applied, then exactly one Bullet step of the fixed step length
//   3. continuous bodies stop at the first solid collider on their path and note the triggers
//      they crossed
//   4. rigid bodies write their pose back to their transforms
//   5. contact and trigger callbacks: OnCollisionEnter once per collider pair that starts
//      touching (at least one side a non-kinematic rigid body), OnTriggerEnter once per pair that
//      starts overlapping a trigger; a pair reports again only after it separated. Every
//      behaviour on each side's object gets the call (disabled ones too, so a behaviour can
//      enable itself on a contact), and on the rigid body's object when that is another one.
//      Velocities read in the callbacks are already the step's response (after the bounce).
// A trigger sees rigid bodies and static colliders moved by code; two untouched static
// colliders never report each other. Removed objects leave the world when their removal takes
// effect (their OnDisable), so no callback ever names a removed object.

#include <limits>
#include <memory>
#include <optional>

#include "platform/runtime/math.h"
#include "platform/runtime/runtime.h"

namespace physics {

class Collider;
class Rigidbody;

struct RaycastHit {
  engine::Vec3 point;   // where the ray meets the surface
  engine::Vec3 normal;  // the surface normal there, unit
  float distance = 0;   // from the ray's origin
  Collider* collider = nullptr;
  engine::GameObject& gameObject() const;
  engine::Transform& transform() const;
  // The hit collider's rigid body, or null.
  Rigidbody* rigidbody() const;
};

class World : public engine::Service {
 public:
  explicit World(engine::Runtime& runtime);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  engine::Runtime& runtime() const { return runtime_; }

  // Default (0, −9.81, 0); applies to every body that uses gravity, sleeping ones included.
  engine::Vec3 gravity() const { return gravity_; }
  void setGravity(engine::Vec3 g);

  // The closest collider along the ray within maxDistance (an infinite one reaches 100 km).
  // Triggers are skipped unless hitTriggers, and the colliders of `ignored` (a body looking out
  // from inside itself) always. Sees transforms as they are now.
  std::optional<RaycastHit> raycast(engine::Vec3 origin, engine::Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    bool hitTriggers = false, const Rigidbody* ignored = nullptr);

  // Brings moved transforms into the world now (a step and a ray cast do this themselves).
  void syncTransforms();

  // Objects in the Bullet world: one per rigid body plus one per collider without one.
  std::size_t objectCount() const;

  void fixedStep(float dt) override;
  // A world left empty by a scene load starts the new scene on a Bullet world of its own: what
  // Bullet keeps from the scenes before (its trees' and caches' shapes, which order the pairs
  // it finds) never reaches a new run, so a run plays the same after any history.
  void sceneBuilding(int index) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void add(Collider& c);
  void remove(Collider& c);
  void rebuild(Collider& c);
  void add(Rigidbody& rb);
  void remove(Rigidbody& rb);
  void rebuild(Rigidbody& rb);
  // Copies mass, gravity and constraints onto the body already in the world.
  void configure(Rigidbody& rb);

  engine::Runtime& runtime_;
  engine::Vec3 gravity_{0, -9.81f, 0};
  std::unique_ptr<Impl> impl_;
};

}  // namespace physics
