#pragma once
// Balances and counters come back from the store, which a player can edit: adding to a value
// near the int limits must stop at the limit instead of overflowing.

#include <cstdint>
#include <limits>

// a + b, held within the 32-bit int range.
inline int addSaturating(int a, std::int64_t b) {
  std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// -a, held within the int range: -INT_MIN does not exist.
inline int negateSaturating(int a) { return a == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -a; }
