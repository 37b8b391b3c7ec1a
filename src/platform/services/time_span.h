#pragma once
// A signed length of time in ticks of 100 ns, the unit of the saved date-times. Components are
// truncated toward zero, so a negative span has negative components.

#include <compare>
#include <cstdint>

namespace services {

class TimeSpan {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  // Exactly this many ticks.
  static constexpr TimeSpan fromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  // Rounded to the nearest tick; saturates at the representable range; NaN gives zero.
  static TimeSpan fromSeconds(double seconds);
  // Rounded to the nearest tick; saturates at the representable range; NaN gives zero.
  static TimeSpan fromHours(double hours);

  constexpr std::int64_t ticks() const { return ticks_; }
  double totalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  double totalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  // Whole days.
  constexpr std::int64_t days() const { return ticks_ / kTicksPerDay; }
  // Hours after the whole days, in -23..23.
  constexpr int hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  // Minutes after the whole hours, in -59..59.
  constexpr int minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  // Seconds after the whole minutes, in -59..59.
  constexpr int seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }

  // Sums and differences saturate instead of overflowing (a tampered saved time must not wrap).
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan operator-() const;
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  std::int64_t ticks_ = 0;
};

}  // namespace services
