/*
 * Holds one process-wide clock pointer; get() falls back to a system clock built on first use when
 * it is null.
 */
#include "game/progress/device_clock.h"

#include "platform/services/clock.h"

namespace {
const services::Clock* g_installed = nullptr;
}  // namespace

void DeviceClock::install(const services::Clock* clock) { g_installed = clock; }

const services::Clock& DeviceClock::get() {
  static const services::SystemClock system;
  return g_installed ? *g_installed : system;
}
