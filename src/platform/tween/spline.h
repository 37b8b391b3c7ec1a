#pragma once
// The smooth curve a path tween follows: it passes through every point of the path, in order.

#include <span>

#include "platform/runtime/math.h"

namespace tween {

// The point at t (clamped to 0..1) on a Catmull-Rom curve through `points`, its ends extended
// straight. Every stretch between neighbouring points takes an equal share of t, so point i is
// reached exactly at t = i / (n - 1). One point gives that point; none gives zero.
engine::Vec3 pathPoint(std::span<const engine::Vec3> points, float t);

}  // namespace tween
