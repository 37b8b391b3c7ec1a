/*
 * Scales each raw 32-bit draw of one generator onto the requested range.
 */
#include "platform/runtime/random.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // With a span of 6, a draw of 2147483648 gives 12884901888 >> 32, so pick is 3.
  auto pick = (static_cast<std::uint64_t>(gen_()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

float Random::value() { return static_cast<float>(static_cast<double>(gen_()) / 4294967295.0); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
