/*
 * Fixes the behaviour of the date and duration types: a strict text format with seven fraction
 * digits and a UTC offset, tick counts from year one, and arithmetic that clamps at its limits.
 * Text, calendar fields and ticks are three routes to the same value, and the tests cross-check
 * them against each other. Dates clamp to the calendar range, while spans saturate at the limits
 * of a signed 64-bit integer.
 */
#include "platform/services/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace services {
namespace {

// One moment as text and as the fields it must parse to. The fraction counts 100 ns ticks, so
// ".5000000" is 5000000. The offset is in minutes and its sign covers both parts: "-05:30" is -(5
// * 60 + 30) = -330.
struct RoundTripCase {
  std::string text;
  int year, month, day, hour, minute, second, fraction, offsetMinutes;
};

TEST(DateTimeTest, RoundTripTextAndFieldsAgree) {
  const RoundTripCase cases[] = {
      {"2026-12-23T05:37:30.1234567+01:00", 2026, 12, 23, 5, 37, 30, 1234567, 60},
      {"0001-01-01T00:00:00.0000000+00:00", 1, 1, 1, 0, 0, 0, 0, 0},
      {"9999-12-31T23:59:59.9999999+14:00", 9999, 12, 31, 23, 59, 59, 9999999, 840},
      {"2024-02-29T12:00:00.0000000-05:30", 2024, 2, 29, 12, 0, 0, 0, -330},
      {"2000-02-29T23:59:59.0000001-14:00", 2000, 2, 29, 23, 59, 59, 1, -840},
      {"1999-12-31T00:00:00.5000000+09:45", 1999, 12, 31, 0, 0, 0, 5000000, 585},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseRoundTrip(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->year(), c.year);
    EXPECT_EQ(parsed->month(), c.month);
    EXPECT_EQ(parsed->day(), c.day);
    EXPECT_EQ(parsed->hour(), c.hour);
    EXPECT_EQ(parsed->minute(), c.minute);
    EXPECT_EQ(parsed->second(), c.second);
    EXPECT_EQ(parsed->fractionTicks(), c.fraction);
    EXPECT_EQ(parsed->offsetMinutes(), c.offsetMinutes);
    // Formatting must give back the identical text, so leading zeros, trailing fraction zeros and
    // the offset all have to survive parsing.
    EXPECT_EQ(formatRoundTrip(*parsed), c.text);
    const auto built = DateTime::fromParts(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                           c.fraction, c.offsetMinutes);
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(*built, *parsed);
  }
}

TEST(DateTimeTest, TicksCountFromYearOne) {
  // A second is 10,000,000 ticks and a day 864,000,000,000. From 0001-01-01 to 1970-01-01 there
  // are 719,162 days, which multiply out to this number.
  EXPECT_EQ(DateTime::fromParts(1970, 1, 1, 0, 0, 0)->ticks(), 621'355'968'000'000'000);
  EXPECT_EQ(DateTime::fromParts(2000, 1, 1, 0, 0, 0)->ticks(), 630'822'816'000'000'000);
  EXPECT_EQ(DateTime::fromParts(2026, 12, 23, 5, 37, 30)->ticks(), 639'336'010'500'000'000);
  EXPECT_EQ(DateTime::fromParts(9999, 12, 31, 23, 59, 59, 9'999'999)->ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(DateTime::minValue().ticks(), 0);
  EXPECT_EQ(formatRoundTrip(DateTime::minValue()), "0001-01-01T00:00:00.0000000+00:00");
}

TEST(DateTimeTest, RejectsEverythingButTheExactFormat) {
  const std::string good = "2026-12-23T05:37:30.1234567+01:00";
  // The sample must parse first; otherwise the variants below could be refused for a reason
  // unrelated to their change.
  ASSERT_TRUE(parseRoundTrip(good).has_value());
  // Most entries break one rule of the good text. The last two hold a NUL character yet have the
  // full 33 characters, so a length check alone does not catch them; the explicit length in the
  // final one keeps the text after the NUL.
  const std::string bad[] = {
      "",
      "2026-12-23",
      "2026-12-23T05:37:30.1234567+01:0",   // truncated
      "026-12-23T05:37:30.1234567+01:00",   // short year
      "2026-12-23 05:37:30.1234567+01:00",  // blank for T
      "2026/12/23T05:37:30.1234567+01:00",
      "2026-12-23T05.37.30.1234567+01:00",
      "2026-12-23T05:37:30,1234567+01:00",
      "2026-12-23T05:37:30.1234567+0100x",
      "2026-12-23T05:37:30.1234567*01:00",
      "2026-12-23T05:37:30.1234567Z",        // UTC form is never written for local times
      "2026-12-23T05:37:30.1234567",         // no offset
      "2026-12-23T05:37:30.123456+01:00",    // six fraction digits
      "2026-12-23T05:37:30.12345678+01:00",  // eight
      "2026-13-23T05:37:30.1234567+01:00",
      "2026-00-23T05:37:30.1234567+01:00",
      "2026-12-00T05:37:30.1234567+01:00",
      "2026-12-32T05:37:30.1234567+01:00",
      "2026-02-29T05:37:30.1234567+01:00",  // not a leap year
      "1900-02-29T05:37:30.1234567+01:00",  // nor is 1900
      "2026-04-31T05:37:30.1234567+01:00",
      "0000-12-23T05:37:30.1234567+01:00",
      "2026-12-23T24:00:00.0000000+01:00",
      "2026-12-23T05:60:30.1234567+01:00",
      "2026-12-23T05:37:60.1234567+01:00",
      "2026-12-23T05:37:30.1234567+01:60",
      "2026-12-23T05:37:30.1234567+14:01",
      "2026-12-23T05:37:30.1234567+99:00",
      "2026-12-23T05:37:30.1234567-00:00",  // zero is written "+00:00"
      "-026-12-23T05:37:30.1234567+01:00",
      "2026-+2-23T05:37:30.1234567+01:00",
      "2026-12- 3T05:37:30.1234567+01:00",
      "2026-12-23T05:37:30.-234567+01:00",
      " 2026-12-23T05:37:30.1234567+01:00",
      good + " ",
      good + "x",
      good + good,
      "99999999999999999999-12-23T05:37:30.1234567+01:00",
      std::string(10'000, '9'),
      std::string("2026-12-23T05:37:30.1234567+01:0") + '\0',
      std::string("2026-12-2\0T05:37:30.1234567+01:00", 33),
  };
  for (const auto& text : bad) {
    // Shortens the trace because one entry is 10,000 characters long.
    SCOPED_TRACE(text.substr(0, 60));
    EXPECT_FALSE(parseRoundTrip(text).has_value());
  }
}

TEST(DateTimeTest, FromPartsAndTicksRefuseOutOfRange) {
  EXPECT_FALSE(DateTime::fromParts(10000, 1, 1, 0, 0, 0));
  // 10,000,000 ticks would be a whole second. It is refused, not carried into the seconds field.
  EXPECT_FALSE(DateTime::fromParts(2026, 1, 1, 0, 0, 0, 10'000'000));
  EXPECT_FALSE(DateTime::fromParts(2026, 1, 1, 0, 0, 0, -1));
  // The limit is 14 hours, or 840 minutes, so 841 is the first value beyond it.
  EXPECT_FALSE(DateTime::fromParts(2026, 1, 1, 0, 0, 0, 0, 841));
  EXPECT_FALSE(DateTime::fromTicks(-1, 0));
  EXPECT_FALSE(DateTime::fromTicks(DateTime::kMaxTicks + 1, 0));
  // The range applies to the local reading. At offset -14:00 this instant lies past the end of
  // year 9999 in UTC, and it is still accepted.
  EXPECT_TRUE(DateTime::fromTicks(DateTime::kMaxTicks, -840));
}

TEST(DateTimeTest, ArithmeticCrossesCalendarBoundariesAndClamps) {
  const auto newYearsEve = *DateTime::fromParts(2023, 12, 31, 23, 0, 0, 0, 60);
  EXPECT_EQ(formatRoundTrip(newYearsEve + TimeSpan::fromHours(1.5)),
            "2024-01-01T00:30:00.0000000+01:00");
  // 2023 has 365 days, so this lands on the same day and hour a year earlier, with the offset
  // kept.
  EXPECT_EQ(formatRoundTrip(newYearsEve - TimeSpan::fromHours(24 * 365)),
            "2022-12-31T23:00:00.0000000+01:00");
  EXPECT_EQ(DateTime::minValue() - TimeSpan::fromHours(1), DateTime::minValue());
  // 1e12 hours is 3.6e22 ticks, too many for 64 bits, so the span has already saturated. Adding it
  // to a date must clamp without overflowing on the way.
  EXPECT_EQ((newYearsEve + TimeSpan::fromHours(1e12)).ticks(), DateTime::kMaxTicks);
  EXPECT_EQ((newYearsEve - TimeSpan::fromTicks(INT64_MAX)).ticks(), 0);
}

TEST(DateTimeTest, DifferenceIsBetweenInstantsWhateverTheOffsets) {
  const auto berlin = *DateTime::fromParts(2026, 6, 1, 10, 0, 0, 0, 120);
  const auto london = *DateTime::fromParts(2026, 6, 1, 9, 0, 0, 0, 60);
  // Both are 08:00 UTC: 10:00 less two hours and 9:00 less one.
  EXPECT_EQ((berlin - london).ticks(), 0);
  const auto later = london + TimeSpan::fromHours(30);
  EXPECT_DOUBLE_EQ((later - berlin).totalHours(), 30.0);
  EXPECT_DOUBLE_EQ((berlin - later).totalHours(), -30.0);
  // The widest possible gap still fits.
  const auto max = *DateTime::fromTicks(DateTime::kMaxTicks, -840);
  const auto min = *DateTime::fromTicks(0, 840);
  // The local readings alone differ by 3,652,058 whole days. The opposite 14 hour offsets add 28
  // hours, so a larger count proves that they are taken into account.
  EXPECT_GT((max - min).days(), 3'652'058);
}

TEST(TimeSpanTest, ComponentsTruncateTowardZero) {
  const auto span = TimeSpan::fromSeconds(2 * 86400 + 23 * 3600 + 59 * 60 + 30.75);
  EXPECT_EQ(span.days(), 2);
  EXPECT_EQ(span.hours(), 23);
  EXPECT_EQ(span.minutes(), 59);
  EXPECT_EQ(span.seconds(), 30);
  EXPECT_DOUBLE_EQ(span.totalSeconds(), 2 * 86400 + 23 * 3600 + 59 * 60 + 30.75);
  // Negation flips every component. Rounding down instead would give -3 days here, with positive
  // hours making up the difference.
  const auto back = -span;
  EXPECT_EQ(back.days(), -2);
  EXPECT_EQ(back.hours(), -23);
  EXPECT_EQ(back.minutes(), -59);
  EXPECT_EQ(back.seconds(), -30);
  EXPECT_DOUBLE_EQ(TimeSpan::fromHours(-49.5).totalHours(), -49.5);
}

TEST(TimeSpanTest, ConversionsAndSumsSaturate) {
  EXPECT_EQ(TimeSpan::fromHours(1e300).ticks(), INT64_MAX);
  EXPECT_EQ(TimeSpan::fromSeconds(-1e300).ticks(), INT64_MIN);
  // NaN has no order, so range comparisons do not catch it, and converting it to an integer is
  // undefined in C++. It becomes an empty span.
  EXPECT_EQ(TimeSpan::fromSeconds(std::nan("")).ticks(), 0);
  EXPECT_EQ((TimeSpan::fromTicks(INT64_MAX) + TimeSpan::fromTicks(1)).ticks(), INT64_MAX);
  EXPECT_EQ((TimeSpan::fromTicks(INT64_MIN) - TimeSpan::fromTicks(1)).ticks(), INT64_MIN);
  // INT64_MIN has no positive counterpart in 64 bits, so its negation saturates one tick short.
  EXPECT_EQ((-TimeSpan::fromTicks(INT64_MIN)).ticks(), INT64_MAX);
  // 1e-7 seconds is exactly one tick, the smallest span, and must not be lost to zero in the
  // conversion.
  EXPECT_EQ(TimeSpan::fromSeconds(1e-7).ticks(), 1);
}

}  // namespace
}  // namespace services
