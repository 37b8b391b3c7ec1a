#pragma once
// A local date-time as the device reports it: ticks of 100 ns since 0001-01-01 00:00 on the
// proleptic Gregorian calendar, plus the UTC offset that was in force. Saved claim times use
// the round-trip text form, "2026-12-23T05:37:30.1234567+01:00", and are read back by an exact
// parse, because a player can edit the stored text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/time_span.h"

namespace services {

class DateTime {
 public:
  static constexpr std::int64_t kMaxTicks =
      3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int kMaxOffsetMinutes = 14 * 60;

  // 0001-01-01T00:00:00.0000000+00:00, the smallest date-time.
  constexpr DateTime() = default;
  static constexpr DateTime minValue() { return DateTime(); }
  // The date-time with these fields, or nullopt when a field is out of range
  // (year 1..9999, a real day of that month, 24 h clock, fraction 0..9999999, offset ±14:00).
  static std::optional<DateTime> fromParts(int year, int month, int day, int hour, int minute,
                                           int second, int fractionTicks = 0,
                                           int offsetMinutes = 0);
  // Local ticks with an offset; nullopt when either is out of range.
  static std::optional<DateTime> fromTicks(std::int64_t localTicks, int offsetMinutes);

  constexpr std::int64_t ticks() const { return ticks_; }
  constexpr int offsetMinutes() const { return offsetMinutes_; }
  // The same instant on the UTC time line; used to compare times taken in different zones.
  constexpr std::int64_t utcTicks() const {
    return ticks_ - std::int64_t{offsetMinutes_} * TimeSpan::kTicksPerMinute;
  }
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  // Ticks after the whole second, 0..9999999.
  int fractionTicks() const;

  // Moves the local time, keeping the offset; clamped to the representable range.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  // Time between two instants, whatever their offsets.
  TimeSpan operator-(const DateTime& earlier) const;
  // Same local time and same offset.
  constexpr bool operator==(const DateTime&) const = default;

 private:
  constexpr DateTime(std::int64_t ticks, int offsetMinutes)
      : ticks_(ticks), offsetMinutes_(offsetMinutes) {}
  std::int64_t ticks_ = 0;
  int offsetMinutes_ = 0;
};

// "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm" with seven fraction digits; an offset of zero is written
// "+00:00", never "Z", because these are local times.
std::string formatRoundTrip(const DateTime& time);
// The exact inverse of formatRoundTrip: any other text (wrong length, separators, a field out
// of range, signs or blanks inside numbers, trailing characters) gives nullopt.
std::optional<DateTime> parseRoundTrip(std::string_view text);

}  // namespace services
