#pragma once
// Punch and shake: offsets added to an object's start scale, position or rotation while the
// tween runs. Both come back to exactly zero at the end, so the object rests where it began.

#include <functional>

#include "platform/runtime/math.h"

namespace tween {

// A real number in [0, 1] per call; a seeded generator makes a shake replay exactly.
using UnitRandom = std::function<float()>;

// The punch offset at t (0..1) for a kick of `amount` per axis: each axis swings out by up to
// about its amount and dies back; zero at t = 0 and t = 1, and zero on axes whose amount is 0.
engine::Vec3 punchOffset(engine::Vec3 amount, float t);

// A shake offset at t (0..1): each axis a random value in [-amount, amount] scaled by 1 - t,
// so the shake fades out and is zero from t = 1 on. Draws exactly three numbers (x, y, z) from
// `random` on every call, so equal seeds and equal calls give equal shakes.
engine::Vec3 shakeOffset(engine::Vec3 amount, float t, const UnitRandom& random);

}  // namespace tween
