#pragma once
// DeviceClock: the game's face of the device's local clock. The app (or a test, or the headless
// host) installs the clock once; until it does, the operating system's clock is used.

namespace services {
class Clock;
}

class DeviceClock {
 public:
  // Makes `clock` the game's clock (not owned; it must outlive the game). Null returns to the
  // operating system's clock.
  static void install(const services::Clock* clock);
  // The clock in use.
  static const services::Clock& get();
};
