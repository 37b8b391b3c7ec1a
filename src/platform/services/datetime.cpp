/*
 * Converts between calendar dates and one count of ticks since 0001-01-01, and between date-times
 * and a fixed 33-character text. A DateTime holds local ticks with the UTC offset beside them; the
 * calendar getters work the date out again from the ticks on each call, while differences go
 * through UTC ticks. Parts and parsed text both pass through fromParts(), which holds the range
 * checks, and failures come back as nullopt.
 */
#include "platform/services/datetime.h"

#include <algorithm>
#include <array>

namespace services {
namespace {

// Days from 0001-01-01 to 1970-01-01 (the anchor of the civil-days algorithm below).
constexpr std::int64_t kDaysToUnixEpoch = 719'162;

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, since it indexes the table.
int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Day number since 0001-01-01 of a valid civil date (H. Hinnant's days_from_civil).
std::int64_t dayNumber(int year, int month, int day) {
  // Years are counted from March here, which puts the leap day at the very end; January and
  // February therefore belong to the year before.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  // The calendar repeats every 400 years, or 146097 days. Negative values are shifted first
  // because integer division rounds toward zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(y - era * 400);
  const auto m = static_cast<unsigned>(month);
  // The fraction gives the days before a month counted from March: April is month 1, (153 + 2) / 5
  // = 31, and May is month 2, 308 / 5 = 61.
  const unsigned dayOfYear =
      (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(day) - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Moves the origin from 0000-03-01 to 0001-01-01. That date itself has day of era 306, and 306 -
  // 719468 + 719162 = 0.
  return era * 146097 + dayOfEra - 719468 + kDaysToUnixEpoch;
}

struct CivilDate {
  int year;
  int month;
  int day;
};

// Inverse of dayNumber (H. Hinnant's civil_from_days).
CivilDate civilDate(std::int64_t dayNo) {
  // Back to days since 0000-03-01, so day 0 becomes 306.
  const std::int64_t z = dayNo - kDaysToUnixEpoch + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. For 0004-02-29, day of era 1460, this is 1459
  // / 365 = 3; a plain division would give 4, one year too many.
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Month counted from March: day of year 306 gives 1532 / 153 = 10, which is January, and the day
  // below becomes 306 - 306 + 1 = 1.
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  const auto day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February get back the year that dayNumber() took from them.
  const auto year =
      static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

bool validOffset(int offsetMinutes) {
  return offsetMinutes >= -DateTime::kMaxOffsetMinutes &&
         offsetMinutes <= DateTime::kMaxOffsetMinutes;
}

// Reads exactly `count` ASCII digits at `at`; no sign, no blank.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
  // The caller makes sure that the text reaches at + count; parseRoundTrip() does so by checking
  // the length first. It asks for at most seven digits, which fit an int.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Writes a non-negative value as exactly `width` digits, zero-padded.
void appendDigits(std::string& text, int value, int width) {
  // Fills from the right, so 7 at width 2 becomes "07". Digits beyond the width would be dropped,
  // and the width may not exceed the buffer's 10.
  std::array<char, 10> buffer{};
  for (int i = width - 1; i >= 0; --i) {
    buffer[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  text.append(buffer.data(), static_cast<std::size_t>(width));
}

}  // namespace

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute,
                                            int second, int fractionTicks, int offsetMinutes) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // Must follow the month check above, because daysInMonth() indexes by month.
  if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
  // A leap second, written as second 60, is refused.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  if (fractionTicks < 0 || fractionTicks >= TimeSpan::kTicksPerSecond) return std::nullopt;
  if (!validOffset(offsetMinutes)) return std::nullopt;
  // These are local ticks; the offset is stored next to them and not subtracted.
  const std::int64_t ticks = dayNumber(year, month, day) * TimeSpan::kTicksPerDay +
                             hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
                             second * TimeSpan::kTicksPerSecond + fractionTicks;
  return DateTime(ticks, offsetMinutes);
}

std::optional<DateTime> DateTime::fromTicks(std::int64_t localTicks, int offsetMinutes) {
  if (localTicks < 0 || localTicks > kMaxTicks || !validOffset(offsetMinutes)) return std::nullopt;
  return DateTime(localTicks, offsetMinutes);
}

int DateTime::year() const { return civilDate(ticks_ / TimeSpan::kTicksPerDay).year; }
int DateTime::month() const { return civilDate(ticks_ / TimeSpan::kTicksPerDay).month; }
int DateTime::day() const { return civilDate(ticks_ / TimeSpan::kTicksPerDay).day; }
int DateTime::hour() const { return TimeSpan::fromTicks(ticks_).hours(); }
int DateTime::minute() const { return TimeSpan::fromTicks(ticks_).minutes(); }
int DateTime::second() const { return TimeSpan::fromTicks(ticks_).seconds(); }
int DateTime::fractionTicks() const { return static_cast<int>(ticks_ % TimeSpan::kTicksPerSecond); }

DateTime DateTime::operator+(TimeSpan span) const {
  const std::int64_t moved = (TimeSpan::fromTicks(ticks_) + span).ticks();
  // A move past either end stops at the first or last representable tick. The offset is carried
  // over unchanged, even if the device's zone would have switched in between.
  return DateTime(std::clamp<std::int64_t>(moved, 0, kMaxTicks), offsetMinutes_);
}

DateTime DateTime::operator-(TimeSpan span) const { return *this + (-span); }

// Compares instants, not wall times: 12:00 at +02:00 minus 10:00 at +00:00 is zero.
TimeSpan DateTime::operator-(const DateTime& earlier) const {
  // Both instants lie within a few hours of [0, kMaxTicks], so the difference cannot overflow.
  return TimeSpan::fromTicks(utcTicks() - earlier.utcTicks());
}

std::string formatRoundTrip(const DateTime& time) {
  const int offset = time.offsetMinutes();
  // appendDigits() takes no negative values, so the sign is written separately: -90 becomes
  // "-01:30".
  const int offsetAbs = offset < 0 ? -offset : offset;
  std::string text;
  text.reserve(33);
  appendDigits(text, time.year(), 4);
  text += '-';
  appendDigits(text, time.month(), 2);
  text += '-';
  appendDigits(text, time.day(), 2);
  text += 'T';
  appendDigits(text, time.hour(), 2);
  text += ':';
  appendDigits(text, time.minute(), 2);
  text += ':';
  appendDigits(text, time.second(), 2);
  text += '.';
  // Seven digits hold every tick of a second, so nothing is lost when the text is read back.
  appendDigits(text, time.fractionTicks(), 7);
  text += offset < 0 ? '-' : '+';
  appendDigits(text, offsetAbs / 60, 2);
  text += ':';
  appendDigits(text, offsetAbs % 60, 2);
  return text;
}

std::optional<DateTime> parseRoundTrip(std::string_view text) {
  // Fixed layout: every field has its own width, so the length alone rules out most damage.
  constexpr std::string_view kLayout = "0000-00-00T00:00:00.0000000+00:00";
  if (text.size() != kLayout.size()) return std::nullopt;
  // Positions of the separators; the offset's sign at 27 may be either of two characters and is
  // checked on its own.
  for (const std::size_t at : {4u, 7u, 10u, 13u, 16u, 19u, 30u}) {
    if (text[at] != kLayout[at]) return std::nullopt;
  }
  const char sign = text[27];
  if (sign != '+' && sign != '-') return std::nullopt;
  const auto year = digits(text, 0, 4);
  const auto month = digits(text, 5, 2);
  const auto day = digits(text, 8, 2);
  const auto hour = digits(text, 11, 2);
  const auto minute = digits(text, 14, 2);
  const auto second = digits(text, 17, 2);
  const auto fraction = digits(text, 20, 7);
  const auto offsetHours = digits(text, 28, 2);
  const auto offsetMinutes = digits(text, 31, 2);
  // Offset minutes are checked here because the sum below would hide them: "+01:75" would pass as
  // 135 minutes, the same as "+02:15".
  if (!year || !month || !day || !hour || !minute || !second || !fraction || !offsetHours ||
      !offsetMinutes || *offsetMinutes > 59) {
    return std::nullopt;
  }
  const int offset = (sign == '-' ? -1 : 1) * (*offsetHours * 60 + *offsetMinutes);
  if (sign == '-' && offset == 0) return std::nullopt;  // never written: zero is "+00:00"
  // The digits may still name an impossible date such as 2023-02-29, which fromParts() turns into
  // nullopt.
  return DateTime::fromParts(*year, *month, *day, *hour, *minute, *second, *fraction, offset);
}

}  // namespace services
