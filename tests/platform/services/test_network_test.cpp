/*
 * Tests the two parts that simulated ad networks build on: the seeded draw that decides how a load
 * ends, and the screen that holds at most one ad. The draw is checked statistically against its
 * rates and for repeatability. The screen is checked for ownership, for its clock and for calling
 * the end callback once.
 */
#include "platform/services/test_network.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/services/ad_screen.h"

namespace services {
namespace {

struct RateCase {
  double fillRate;
  double failureRate;
};

TEST(ChanceTest, LoadOutcomesFollowTheRates) {
  constexpr int kDraws = 20'000;
  const RateCase cases[] = {{1.0, 0.0}, {0.0, 0.0}, {0.7, 0.0},
                            {0.7, 0.2}, {1.0, 1.0}, {0.25, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fillRate << " failure " << c.failureRate);
    TestNetworkSettings settings;
    settings.fillRate = c.fillRate;
    settings.failureRate = c.failureRate;
    // The fixed seed makes the run repeatable. With 20,000 draws the standard deviation of a share
    // is at most about 0.0035, so 0.02 leaves ample room.
    Chance chance(42);
    std::map<LoadOutcome, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[chance.drawLoad(settings)];
    const double errors = c.failureRate;
    // Failure is decided first and fill applies to the remainder: fill 0.7 with failure 0.2 gives
    // 0.2 errors, 0.8 * 0.7 = 0.56 filled and 0.24 without fill.
    const double filled = (1 - c.failureRate) * c.fillRate;
    EXPECT_NEAR(counts[LoadOutcome::Error] / double(kDraws), errors, 0.02);
    EXPECT_NEAR(counts[LoadOutcome::Filled] / double(kDraws), filled, 0.02);
    EXPECT_NEAR(counts[LoadOutcome::NoFill] / double(kDraws), 1 - errors - filled, 0.02);
  }
}

TEST(ChanceTest, SameSeedSameOutcomes) {
  TestNetworkSettings settings;
  settings.fillRate = 0.5;
  settings.failureRate = 0.1;
  const auto run = [&](std::uint32_t seed) {
    // A new generator for each run, so equal seeds start from the same state.
    Chance chance(seed);
    std::vector<LoadOutcome> outcomes;
    for (int i = 0; i < 200; ++i) outcomes.push_back(chance.drawLoad(settings));
    return outcomes;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

// The whole text must match: a capital letter, a trailing space or an empty string gives no
// result.
TEST(AdScreenTest, ResultNamesParseExactly) {
  const std::pair<const char*, std::optional<AdResult>> cases[] = {
      {"finished", AdResult::Finished},
      {"skipped", AdResult::Skipped},
      {"closed", AdResult::Closed},
      {"failed", AdResult::Failed},
      {"earned", AdResult::Earned},
      {"Finished", std::nullopt},
      {"", std::nullopt},
      {"finished ", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseAdResult(text), expected);
  }
}

TEST(AdScreenTest, OneAdAtATimeAndFinishReportsOnce) {
  AdScreen screen;
  EXPECT_FALSE(screen.finish(AdResult::Finished));
  std::vector<AdResult> ends;
  // Only the addresses matter: the screen tells owners apart by pointer, and the values are never
  // used.
  const int first = 0, second = 0;
  ASSERT_TRUE(screen.take(&first, ShownAd{AdNetworkId::Placement, "video", "", 0, 0},
                          [&](AdResult r) { ends.push_back(r); }));
  EXPECT_FALSE(
      screen.take(&second, ShownAd{AdNetworkId::Unit, "rewarded", "id", 0, 0}, [](AdResult) {}));
  screen.advance(&second, 5);  // not its ad
  screen.release(&second);
  screen.advance(&first, 1000);  // length 0: never ends by itself
  ASSERT_TRUE(screen.busy());
  // Exactly 1000, so the 5 seconds from the other owner were not added.
  EXPECT_DOUBLE_EQ(screen.showing()->elapsedSeconds, 1000);
  // The callback runs inside finish, and the screen is free afterwards, so a second finish finds
  // nothing to end.
  EXPECT_TRUE(screen.finish(AdResult::Skipped));
  EXPECT_FALSE(screen.finish(AdResult::Finished));
  EXPECT_EQ(ends, std::vector<AdResult>{AdResult::Skipped});
  EXPECT_FALSE(screen.busy());
}

}  // namespace
}  // namespace services
