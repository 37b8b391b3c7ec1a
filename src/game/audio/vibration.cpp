/*
 * Forwards each call to one current vibrator, chosen anew every time, so an install takes effect
 * from the next pulse on.
 */
#include "game/audio/vibration.h"

#include "platform/services/vibrator.h"

namespace {
// What a plain "vibrate" lasts when no length is given: a clearly felt but short buzz.
constexpr std::int64_t kDefaultPulseMs = 400;

services::Vibrator* g_installed = nullptr;

services::Vibrator& processVibrator() {
  // A function-local static: built the first time it is needed with nothing installed, then kept
  // until the process ends, so references to it stay valid.
  static services::RecordingVibrator recorder;
  return recorder;
}
}  // namespace

services::Vibrator& Vibration::vibrator() { return g_installed ? *g_installed : processVibrator(); }

void Vibration::install(services::Vibrator* device) { g_installed = device; }

void Vibration::Vibrate() { vibrator().vibrate(kDefaultPulseMs); }

void Vibration::Vibrate(std::int64_t milliseconds) { vibrator().vibrate(milliseconds); }

void Vibration::Vibrate(std::span<const std::int64_t> pattern, int repeat) { vibrator().vibrate(pattern, repeat); }

bool Vibration::HasVibrator() { return vibrator().hasVibrator(); }

void Vibration::Cancel() { vibrator().cancel(); }

bool Vibration::isAndroid() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}
