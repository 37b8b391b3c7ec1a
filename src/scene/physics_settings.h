#pragma once
// How the world moves: gravity, the ball's body and the surfaces it meets. The throw itself is
// fixed by the launcher ((0, 1.5, 2) × 1500 × bar for one 0.02 s step on a 1 kg ball, so a full
// bar leaves at (0, 45, 60) m/s); these values decide what that throw becomes.

#include "platform/physics/material.h"
#include "platform/runtime/math.h"

namespace scene::physics_settings {

// Earth's pull. A full bar then flies about 550 m and peaks near 105 m, a bar at 0.8 about
// 355 m: a few hundred meters, well under the 180 m ceiling, and about nine seconds in the air
// to steer. A trampoline throwing back a 45 m/s fall lifts the ball about 100 m again.
inline constexpr engine::Vec3 gravity{0, -9.81f, 0};

// The launcher's force and the steering impulses are sized for a 1 kg ball.
inline constexpr float ballMass = 1;
// No air drag: the forward speed changes only at bounces, hurdles and pickups, so the
// trampolines' +20 and the coin tiers at 80 / 120 / 150 m/s stay meaningful for a whole run.
inline constexpr float ballDrag = 0;
// Unity-like spin damping so the thrown ball's spin dies down slowly.
inline constexpr float ballAngularDrag = 0.05f;
// The ball's radius in meters: big enough to read on a phone, small enough to thread hurdles.
inline constexpr float ballRadius = 0.5f;

// A lively ball: rocks and hurdles throw it back by a good half of its speed (averaged with
// their own bounce), and a little grip so it does not skate on them.
inline physics::PhysicMaterial ballMaterial() {
  physics::PhysicMaterial m;
  m.name = "ball";
  m.bounciness = 0.6f;
  m.dynamicFriction = m.staticFriction = 0.2f;
  return m;
}

// A trampoline gives back the whole fall (Maximum wins over the ball's average) and takes
// nothing off the forward speed (no friction, Minimum wins over the ball's average).
inline physics::PhysicMaterial trampolineMaterial() {
  physics::PhysicMaterial m;
  m.name = "trampoline";
  m.bounciness = 1;
  m.bounceCombine = physics::Combine::Maximum;
  m.dynamicFriction = m.staticFriction = 0;
  m.frictionCombine = physics::Combine::Minimum;
  return m;
}

// Rock: hard and a little bouncy, so a fast ball glances off and a slow one dies there.
inline physics::PhysicMaterial rockMaterial() {
  physics::PhysicMaterial m;
  m.name = "rock";
  m.bounciness = 0.4f;
  m.dynamicFriction = m.staticFriction = 0.5f;
  return m;
}

}  // namespace scene::physics_settings
