/*
 * Draws from seeded random sources to check bounds, coverage and repeatability, then checks that a
 * log hands over its lines once and sheds the oldest when they pile up. Each test builds its own
 * source or log, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/runtime/log.h"
#include "platform/runtime/random.h"

TEST(Random, IntegerRangeExcludesTheUpperEnd) {
  engine::Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(-7, 7);
    ASSERT_GE(v, -7);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  // The whole numbers from -7 to 6 make 14, and the fixed seed keeps the count the same from run
  // to run.
  EXPECT_EQ(seen.size(), 14u);
  EXPECT_EQ(r.range(3, 3), 3) << "an empty range yields its lower end";
  EXPECT_EQ(r.range(0, 1), 0);
}

TEST(Random, RealRangeIncludesBothEnds) {
  engine::Random r(9);
  for (int i = 0; i < 2000; ++i) {
    float v = r.range(5.0f, 15.0f);
    ASSERT_GE(v, 5.0f);
    ASSERT_LE(v, 15.0f);
  }
  EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(Log, KeepsLinesUntilTaken) {
  engine::Log log;
  log.info("fail");
  log.warning("The ad did not finish due to an error.");
  EXPECT_TRUE(log.contains("fail"));
  auto lines = log.take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
  EXPECT_TRUE(log.take().empty());
}

// A log nobody takes (the window's, the page's) keeps its newest lines only.
TEST(Log, LinesNobodyTakesStayBounded) {
  engine::Log log;
  // More than the upper bound checked below, so lines must be dropped.
  constexpr std::size_t kLines = 5 * engine::Log::kKeptLines;
  for (std::size_t i = 1; i <= kLines; ++i) log.info("value to leaderboard:" + std::to_string(i));
  const auto& lines = log.lines();
  EXPECT_GE(lines.size(), engine::Log::kKeptLines);
  EXPECT_LE(lines.size(), 2 * engine::Log::kKeptLines);
  EXPECT_EQ(lines.back().text, "value to leaderboard:" + std::to_string(kLines));
  // Numbering starts at 1, so an unbroken run of the newest lines begins here: with 10 written and
  // 4 left, at 7.
  EXPECT_EQ(lines.front().text, "value to leaderboard:" + std::to_string(kLines - lines.size() + 1));
}
