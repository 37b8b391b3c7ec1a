/*
 * Computes punch and shake offsets per axis, without keeping any state between calls.
 */
#include "platform/tween/punch.h"

#include "platform/tween/ease.h"

namespace tween {

engine::Vec3 punchOffset(engine::Vec3 amount, float t) {
  return {punchCurve(amount.x, t), punchCurve(amount.y, t), punchCurve(amount.z, t)};
}

engine::Vec3 shakeOffset(engine::Vec3 amount, float t, const UnitRandom& random) {
  float fade = 1 - engine::clamp01(t);
  // Maps a draw from 0..1 to -1..1: amount 2, t 0.25 and draw 0.75 give 2 * 0.75 * 0.5 = 0.75.
  auto axis = [&](float a) { return a * fade * (2 * random() - 1); };
  float x = axis(amount.x);
  float y = axis(amount.y);
  float z = axis(amount.z);
  return {x, y, z};
}

}  // namespace tween
