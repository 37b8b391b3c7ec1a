#pragma once
// Where the catapult, its arm, the ball on it and the launcher's trigger sit. The catapult is
// turned a quarter round about y so that its arm swings in the course's y–z plane: at 0° the arm
// lies flat behind the pivot (bar full, drawn back), at 90° it stands upright (bar empty, rest),
// and the forward swing with its spring overshoot carries the ball up and over towards +z.

#include "platform/runtime/math.h"

namespace scene::catapult_layout {

// At the course's start line, on the course axis (the launcher aims by x, which must be 0).
inline constexpr engine::Vec3 catapultPosition{0, 0, 0};
// Turns local +x (the arm's length) to world −z, so 0° points back along the course.
inline constexpr engine::Vec3 catapultEuler{0, 90, 0};
// The base under the pivot, a squat block.
inline constexpr engine::Vec3 baseCenter{0, 0.5f, 0};
inline constexpr engine::Vec3 baseSize{2.5f, 1, 1.5f};
// The arm's pivot on top of the base, and the arm itself.
inline constexpr engine::Vec3 armPivot{0, 1.2f, 0};
inline constexpr float armLength = 2.5f;
inline constexpr float armThickness = 0.3f;
inline constexpr float armWidth = 0.6f;
// The cup at the arm's end that the ball sits in (drawn only: the arm's collider ends at the
// arm's length). Its base lies against the arm's end and the ball's lower half is inside it.
inline constexpr float cupBase = armLength + 0.05f;
inline constexpr float cupSize = 1.2f;
inline constexpr float cupDepth = 0.6f;
// The frame round the arm, drawn only: a cheek either side of the pivot holding the axle, two
// posts in front carrying the crossbar the arm stands against at rest, and four wheels.
inline constexpr engine::Vec3 cheekSize{0.8f, 0.7f, 0.15f};
inline constexpr float cheekZ = 0.45f;
inline constexpr float axleRadius = 0.12f;
inline constexpr float axleLength = 1.2f;
inline constexpr engine::Vec3 postSize{0.2f, 2.6f, 0.2f};
inline constexpr float postX = -0.45f;  // in front of the upright arm
inline constexpr float postZ = 0.6f;
inline constexpr engine::Vec3 crossbarSize{0.25f, 0.25f, 1.45f};
inline constexpr float wheelSize = 0.9f;
inline constexpr float wheelX = 0.9f;
inline constexpr float wheelZ = 0.85f;
// The ball rests just beyond the arm's end, clear of the arm's collider, so the swinging arm does
// not knock it once it flies.
inline constexpr float ballOnArm = armLength + 0.65f;

// The launcher's trigger: a box the arm's end reaches only in the last 20° or so before upright,
// so every stroke passes it once on the way to 90° (world coordinates).
inline constexpr engine::Vec3 triggerCenter{0, 3.6f, 0.25f};
inline constexpr engine::Vec3 triggerSize{2, 1.4f, 1.5f};

// The "Directions" arrows lie on the ground in front of the catapult, where a new player sees
// them; once the tutorial has shown the trampolines, the mat lies over them.
inline constexpr engine::Vec3 directionsPosition{0, 0.05f, 3.5f};
inline constexpr engine::Vec3 directionsSize{1.5f, 0.05f, 4};
// The landing marker is the ball's shadow on whatever lies below it, shown from the throw on: a
// soft disc a little wider than the ball close down, spreading and fading as the ball climbs.
inline constexpr float ballShadowSize = 2.2f;
inline constexpr float ballShadowFade = 140;
inline constexpr float ballShadowDarkness = 0.55f;

}  // namespace scene::catapult_layout
