#pragma once
// One seedable random source for the whole game, so a run can be replayed exactly.
// The mapping from raw bits to ranges is our own, so results match on every platform.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
  void seed(std::uint32_t s) { gen_.seed(s); }
  // A whole number in [minInclusive, maxExclusive); min itself when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // A real number in [min, max], both ends included.
  float range(float min, float max);
  // A real number in [0, 1], both ends included.
  float value();
  // 32 raw bits (a seed for a later scene).
  std::uint32_t bits() { return gen_(); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
