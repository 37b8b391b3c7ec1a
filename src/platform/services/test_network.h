#pragma once
// What the two test ad networks share: how long a request takes, how often it is filled or
// fails, how long a shown ad runs, and a seeded random source so that a run replays exactly.
// Neither vendor's SDK exists on the desktop, so these networks stand in for them and behave
// as the real ones do in test mode.

#include <cstdint>
#include <random>

namespace services {

struct TestNetworkSettings {
  double loadDelaySeconds = 1.0;  // from a request (or initialisation) to its answer
  double fillRate = 1.0;          // chance, 0..1, that an answered request has an ad
  double failureRate = 0.0;       // chance, 0..1, that a request ends in an error instead
  double adLengthSeconds = 30.0;  // a shown ad ends by itself as finished; 0: only finish() ends it
  std::uint32_t seed = 1;
};

// How an ad request ends.
enum class LoadOutcome { Filled, NoFill, Error };

// The networks' dice; same seed, same outcomes on every platform.
class Chance {
 public:
  explicit Chance(std::uint32_t seed) : gen_(seed) {}
  // True with this probability; 0 or less never, 1 or more always. Draws once either way, so
  // changing a rate does not shift the outcomes of later requests.
  bool roll(double probability);
  // Error with the failure rate; otherwise filled with the fill rate, else no fill.
  LoadOutcome drawLoad(const TestNetworkSettings& settings);

 private:
  std::mt19937 gen_;
};

}  // namespace services
