/*
 * Turns fractional units into whole ticks and does arithmetic that stops at the 64-bit limits
 * instead of wrapping. The factories share one conversion, and the operators detect overflow and
 * then pick the limit from the sign of the right operand.
 */
#include "platform/services/time_span.h"

#include <cmath>
#include <limits>

namespace services {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TimeSpan fromUnits(double units, std::int64_t ticksPerUnit) {
  // NaN fails both range comparisons below and would reach the integer cast, which is undefined
  // for it.
  if (std::isnan(units)) return TimeSpan();
  // For example, 1.5 seconds times 10,000,000 gives 15,000,000 ticks. Infinities pass through and
  // meet the limits below.
  const double ticks = std::round(units * static_cast<double>(ticksPerUnit));
  // 2^63 is exactly representable as a double; anything at or beyond it would be undefined
  // behaviour to convert.
  if (ticks >= 9223372036854775808.0) return TimeSpan::fromTicks(kMax);
  if (ticks <= -9223372036854775808.0) return TimeSpan::fromTicks(kMin);
  return TimeSpan::fromTicks(static_cast<std::int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::fromSeconds(double seconds) { return fromUnits(seconds, kTicksPerSecond); }

TimeSpan TimeSpan::fromHours(double hours) { return fromUnits(hours, kTicksPerHour); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  std::int64_t sum = 0;
  // A sum overflows only when both operands have the same sign, so the sign of one tells the
  // direction.
  if (__builtin_add_overflow(ticks_, other.ticks_, &sum))
    return TimeSpan(other.ticks_ > 0 ? kMax : kMin);
  return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) {
    // A difference overflows only when the signs differ, so subtracting a negative span can only
    // pass the upper limit.
    return TimeSpan(other.ticks_ < 0 ? kMax : kMin);
  }
  return TimeSpan(difference);
}

// The minimum has no positive counterpart in 64 bits, so its negation becomes the maximum, one
// tick short.
TimeSpan TimeSpan::operator-() const { return TimeSpan(ticks_ == kMin ? kMax : -ticks_); }

}  // namespace services
