#pragma once
// The device's wall clock, behind an interface so that tests and the headless host can move
// time by hours without waiting.

#include "platform/services/datetime.h"
#include "platform/services/time_span.h"

namespace services {

class Clock {
 public:
  virtual ~Clock() = default;
  // The device's local date-time with its current UTC offset.
  virtual DateTime now() const = 0;
};

// The operating system's clock and time zone.
class SystemClock final : public Clock {
 public:
  DateTime now() const override;
};

// A clock that moves only when told to; deterministic runs and tests use it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime start = DateTime::minValue()) : now_(start) {}
  DateTime now() const override { return now_; }
  // Jumps to this date-time, offset included.
  void set(DateTime time) { now_ = time; }
  // Moves the clock by a span (negative goes back); clamped to the representable range.
  void advance(TimeSpan span) { now_ = now_ + span; }
  void advanceHours(double hours) { advance(TimeSpan::fromHours(hours)); }
  void advanceSeconds(double seconds) { advance(TimeSpan::fromSeconds(seconds)); }

 private:
  DateTime now_;
};

}  // namespace services
