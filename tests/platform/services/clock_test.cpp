/*
 * Drives a settable clock through exact moves and reads the system clock for plausibility. The
 * manual clock is one object changed step by step, so each expected time includes the earlier
 * moves.
 */
#include "platform/services/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace services {
namespace {

TEST(ManualClockTest, MovesOnlyWhenTold) {
  ManualClock clock(*DateTime::fromParts(2026, 3, 1, 8, 0, 0, 0, 60));
  EXPECT_EQ(formatRoundTrip(clock.now()), "2026-03-01T08:00:00.0000000+01:00");
  clock.advanceHours(30);
  EXPECT_EQ(formatRoundTrip(clock.now()), "2026-03-02T14:00:00.0000000+01:00");
  clock.advanceSeconds(-0.5);
  EXPECT_EQ(formatRoundTrip(clock.now()), "2026-03-02T13:59:59.5000000+01:00");
  clock.advance(TimeSpan::fromTicks(1));
  // The half second left by the previous step is 5,000,000 ticks of 100 ns, plus the one just
  // added.
  EXPECT_EQ(clock.now().fractionTicks(), 5'000'001);
  clock.set(DateTime::minValue());
  EXPECT_EQ(clock.now(), DateTime::minValue());
}

TEST(SystemClockTest, ReportsALocalTimeThatRoundTrips) {
  const SystemClock clock;
  const DateTime first = clock.now();
  const DateTime second = clock.now();
  // Two quick readings may be equal, so zero passes.
  EXPECT_GE((second - first).ticks(), 0);
  EXPECT_LE(std::abs(first.offsetMinutes()), DateTime::kMaxOffsetMinutes);
  EXPECT_GE(first.year(), 2020);
  EXPECT_EQ(parseRoundTrip(formatRoundTrip(first)), first);
}

}  // namespace
}  // namespace services
