#pragma once
// Meters as the game shows and submits them: truncated toward zero to a 32-bit integer.

#include <cmath>
#include <cstdint>
#include <limits>

// The whole meters of a distance, toward zero; clamped to the int range and 0 for NaN, so a
// runaway float can never become undefined behaviour or a wrapped score.
inline std::int32_t wholeMeters(float meters) {
  if (std::isnan(meters)) return 0;
  constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
  if (meters >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (meters <= -kMax) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::trunc(meters));
}
