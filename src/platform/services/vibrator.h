#pragma once
// Haptic feedback. Phones forward these calls to the device's vibrator; the desktop has none,
// so it records every pulse for tests and the headless host to read.

#include <cstdint>
#include <span>
#include <vector>

namespace services {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  // One pulse of this many milliseconds; zero or less does nothing.
  virtual void vibrate(std::int64_t milliseconds) = 0;
  // Android's pattern form: off, on, off, on ... in ms; `repeat` is the index to loop from, or
  // -1 to play once. A repeat index outside the pattern does nothing.
  virtual void vibrate(std::span<const std::int64_t> pattern, int repeat) = 0;
  // Stops a running (or repeating) vibration.
  virtual void cancel() = 0;
  // Whether the device can vibrate at all.
  virtual bool hasVibrator() const = 0;
};

// The desktop back end: nothing shakes; each pulse's length is kept in order.
class RecordingVibrator final : public Vibrator {
 public:
  void vibrate(std::int64_t milliseconds) override;
  // Records the pattern's "on" segments once; a repeating pattern also sets repeating().
  void vibrate(std::span<const std::int64_t> pattern, int repeat) override;
  void cancel() override;
  bool hasVibrator() const override { return true; }

  // Pulse lengths in ms since the last clear, oldest first.
  const std::vector<std::int64_t>& pulses() const { return pulses_; }
  void clear() {
    pulses_.clear();
    cancels_ = 0;
  }
  // True from a repeating pattern until cancel().
  bool repeating() const { return repeating_; }
  // How many times cancel() was called since the last clear.
  int cancels() const { return cancels_; }

 private:
  std::vector<std::int64_t> pulses_;
  bool repeating_ = false;
  int cancels_ = 0;
};

}  // namespace services
