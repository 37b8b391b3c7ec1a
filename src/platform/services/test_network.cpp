#include "platform/services/test_network.h"

namespace services {

bool Chance::roll(double probability) {
  // Our own mapping from raw bits, since the standard distributions differ between libraries.
  const double draw = static_cast<double>(gen_()) / 4294967296.0;  // [0, 1)
  return draw < probability;
}

LoadOutcome Chance::drawLoad(const TestNetworkSettings& settings) {
  const bool error = roll(settings.failureRate);
  const bool filled = roll(settings.fillRate);
  if (error) return LoadOutcome::Error;
  return filled ? LoadOutcome::Filled : LoadOutcome::NoFill;
}

}  // namespace services
