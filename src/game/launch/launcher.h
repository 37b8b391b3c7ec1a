#pragma once
// The launcher: a trigger volume on the catapult arm's path. When the swinging arm enters it, the
// ball leaves the arm with one force and one torque scaled by the shoot bar's multiplier. The
// same launcher re-throws the ball after a revive.

#include "game/state/catapult_throw.h"
#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace physics {
class Rigidbody;
}

class Launcher : public engine::Behaviour, public CatapultThrow {
 public:
  // Takes the catapult launcher's seat.
  explicit Launcher(RunContext& run);

  // An entering collider tagged "arm" throws the ball of GameController while a run is on; other
  // tags, and the arm before the run has started, are ignored.
  void OnTriggerEnter(physics::Collider& other) override;

  // Detaches the ball, gives it a (remembered) rigid body, resets it, enables its
  // PlayerController and throws it.
  void Shoot(engine::GameObject* ball, float myShootPower, bool revive) override;
  // power ×= (revive ? 1 : multiplier) × myShootPower, then applies (d.x, 1.5, 2) × power once
  // as a force and as a torque (default force mode: Δv = F / m × step).
  void myShoot(engine::GameObject* ball, float myShootPower, bool revive);

  // The power kept between throws: 1500 until the first throw multiplies it.
  float storedPower() const { return power; }

 private:
  float power = 1500;
  engine::Ref<physics::Rigidbody> ballRigidbody;  // empty until the first throw adds it
  RunContext& run_;
};
