#include "platform/services/vibrator.h"

namespace services {

void RecordingVibrator::vibrate(std::int64_t milliseconds) {
  if (milliseconds > 0) pulses_.push_back(milliseconds);
}

void RecordingVibrator::vibrate(std::span<const std::int64_t> pattern, int repeat) {
  if (repeat < -1 || repeat >= static_cast<int>(pattern.size())) return;
  // Even indices are pauses; odd ones are the pulses.
  for (std::size_t i = 1; i < pattern.size(); i += 2) vibrate(pattern[i]);
  repeating_ = repeat >= 0;
}

void RecordingVibrator::cancel() {
  repeating_ = false;
  ++cancels_;
}

}  // namespace services
