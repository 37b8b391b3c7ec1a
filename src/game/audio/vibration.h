#pragma once
// Vibration: short haptic pulses. The phone build forwards them to the device's vibrator; the
// desktop records each pulse (tests and the headless host read them). The vibrator handle is
// made once per process on first use and kept, whatever scenes load.

#include <cstdint>
#include <span>

namespace services {
class Vibrator;
}

class Vibration {
 public:
  Vibration() = delete;

  // The device's vibrator. On first use it is the process's own recording vibrator unless the
  // app installed another one; never null.
  static services::Vibrator& vibrator();
  // Makes `device` the vibrator (not owned; it must outlive every call). Null returns to the
  // process's recording vibrator.
  static void install(services::Vibrator* device);

  // The device's default pulse (no caller in the game).
  static void Vibrate();
  // One pulse of this many milliseconds (ball killed: 40, trampoline bounce: 20).
  static void Vibrate(std::int64_t milliseconds);
  // Off/on pattern in ms, looping from index `repeat` (-1: once). No caller in the game.
  static void Vibrate(std::span<const std::int64_t> pattern, int repeat);
  // Whether the device can vibrate.
  static bool HasVibrator();
  // Stops a running vibration.
  static void Cancel();
  // True on the phone build.
  static bool isAndroid();
};
