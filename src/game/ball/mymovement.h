#pragma once
// Drag steering on the ball: each frame's single-finger drag becomes a sideways and vertical
// impulse (pixels × Thrust), only while Running, outside tunnels and tutorial pauses. Pixels are
// the reference canvas's (canvas_pixels.h), so a drag steers alike on every screen.

#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"
#include "platform/runtime/single_instance.h"

namespace physics {
class Rigidbody;
}

class mymovement : public engine::Behaviour, public engine::SingleInstance<mymovement> {
 public:
  explicit mymovement(RunContext& run) : run_(run) {}

  // Claims `instance` in its start hook, not its creation hook: null until it has started.

  float Thrust = 150;  // impulse per canvas pixel of drag (scene)
  engine::Ref<physics::Rigidbody> rb;  // the ball's rigid body
  engine::Vec2 LastMousePosition{};  // previous steering frame's pointer, in canvas pixels; zero: none
  engine::Vec2 DeltaPos{};  // pointer movement of this frame, in canvas pixels

  // Thrust used while the tutorial is pending, and after it completes.
  static constexpr float tutorialThrust = 0.1f;
  static constexpr float afterTutorialThrust = 0.15f;

  // Registers the instance; a pending tutorial softens the steering.
  void Start() override;
  // Clears the instance slot if it still points here.
  void OnDestroy() override;
  // A tutorial pause forgets the last pointer position.
  void Update() override;
  // The steering step.
  void LateUpdate() override;

  // Binds rb to the ball's rigid body (the throw has just added it).
  void play();
  // Switches steering force off: Thrust = 0.
  void speed();

 private:
  RunContext& run_;
};
