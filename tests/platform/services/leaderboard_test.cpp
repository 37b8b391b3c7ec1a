/*
 * Exercises the path of a score from the leaderboard to its storage board. Initialisation is
 * requested first and completes at the next pump, which runs the handlers and signs in if the
 * options ask for it. After that, a submitted score is checked, stamped with the clock's time and
 * recorded. Refusals and failed writes appear as log lines, which the fixture collects for the
 * tests to read.
 */
#include "platform/services/leaderboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace services {
namespace {

// A board whose storage always fails, as a full disk would.
class FullBoard final : public ScoreBoard {
 public:
  bool record(const Submission&, std::string& error) override {
    error = "disk full";
    return false;
  }
  std::optional<std::int64_t> best() const override { return std::nullopt; }
  std::vector<Submission> submissions() const override { return {}; }
};

// The leaderboard is declared last because it is built from the board and the clock, and its log
// callback writes to lines. Members are destroyed in reverse order, so those outlive it.
class LeaderboardTest : public testing::Test {
 protected:
  ManualClock clock{*DateTime::fromParts(2026, 5, 4, 18, 30, 0, 0, 120)};
  MemoryScoreBoard board;
  std::vector<std::string> lines;
  Leaderboard leaderboard{board, clock,
                          [this](std::string_view line) { lines.emplace_back(line); }};

  // Both calls are needed: initialize alone leaves the leaderboard uninitialised until a pump. The
  // default options include signing in.
  void signIn() {
    leaderboard.initialize(LeaderboardOptions{});
    leaderboard.pump();
  }
};

TEST_F(LeaderboardTest, InitialisationCompletesOnceAtTheNextPump) {
  int calls = 0;
  leaderboard.addInitializedHandler([&] { ++calls; });
  leaderboard.initialize(LeaderboardOptions{false, true, true});
  leaderboard.initialize(LeaderboardOptions{false, true, true});  // folded into one
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(leaderboard.initialized());
  leaderboard.pump();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(leaderboard.initialized());
  EXPECT_TRUE(leaderboard.signedIn());
  leaderboard.pump();
  leaderboard.pump();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(leaderboard.options().cloudSave);
  EXPECT_TRUE(leaderboard.options().autoCloudLoad);
}

TEST_F(LeaderboardTest, HandlersMayRemoveThemselvesAndOthers) {
  // The ids exist before the handlers because the first lambda captures them by reference and
  // reads them when it runs, after both have been assigned.
  Leaderboard::HandlerId self = 0;
  Leaderboard::HandlerId later = 0;
  std::vector<std::string> calls;
  self = leaderboard.addInitializedHandler([&] {
    calls.push_back("self");
    leaderboard.removeInitializedHandler(self);
    // Removes a handler that is still waiting its turn in the same round, so the round must check
    // for removals as it goes.
    leaderboard.removeInitializedHandler(later);
  });
  later = leaderboard.addInitializedHandler([&] { calls.push_back("later"); });
  const auto removed = leaderboard.addInitializedHandler([&] { calls.push_back("removed"); });
  leaderboard.removeInitializedHandler(removed);
  leaderboard.removeInitializedHandler(9999);  // unknown: ignored
  signIn();
  EXPECT_EQ(calls, std::vector<std::string>{"self"});
  signIn();  // a second initialisation reaches no removed handler
  EXPECT_EQ(calls, std::vector<std::string>{"self"});
}

TEST_F(LeaderboardTest, ImplausibleScoresAreRefusedAndLogged) {
  signIn();
  struct Case {
    std::int64_t score;
    bool kept;
  };
  // Both ends of the range are inclusive: 0 and kMaxPlausibleScore are kept, and their outer
  // neighbours are refused.
  const Case cases[] = {
      {0, true},          {123, true},        {kMaxPlausibleScore, true},
      {-1, false},        {INT64_MIN, false}, {kMaxPlausibleScore + 1, false},
      {INT64_MAX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    // Starts each case with an empty log, so the count below covers this score alone.
    lines.clear();
    const auto before = board.submissions().size();
    leaderboard.submitHighScore(c.score);
    EXPECT_EQ(board.submissions().size(), before + (c.kept ? 1 : 0));
    if (c.kept) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("refused score " + std::to_string(c.score)), std::string::npos);
    }
  }
}

TEST_F(LeaderboardTest, BoardKeepsTheBestAndEverySubmissionWithItsTime) {
  signIn();
  // An empty board reports no value, which differs from a best score of 0.
  EXPECT_EQ(board.best(), std::nullopt);
  const std::int64_t scores[] = {100, 50, 300, 200};
  for (const auto score : scores) {
    leaderboard.submitHighScore(score);
    clock.advanceHours(1);
  }
  EXPECT_EQ(board.best(), 300);
  const auto kept = board.submissions();
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[0].score, 100);
  EXPECT_EQ(kept[3].score, 200);
  EXPECT_EQ(formatRoundTrip(kept[0].time), "2026-05-04T18:30:00.0000000+02:00");
  // The clock moves one hour after each submission, so the fourth is stamped three hours after the
  // first.
  EXPECT_EQ(formatRoundTrip(kept[3].time), "2026-05-04T21:30:00.0000000+02:00");
}

TEST_F(LeaderboardTest, NothingIsSubmittedWithoutSignIn) {
  leaderboard.submitHighScore(10);  // before initialisation
  // The second flag asks for sign-in. With it off, initialisation still completes but scores stay
  // refused.
  leaderboard.initialize(LeaderboardOptions{false, false, true});
  leaderboard.pump();
  EXPECT_TRUE(leaderboard.initialized());
  EXPECT_FALSE(leaderboard.signedIn());
  leaderboard.submitHighScore(20);
  EXPECT_TRUE(board.submissions().empty());
  // One line per refused score, the first from before initialisation.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("not signed in"), std::string::npos);
}

TEST_F(LeaderboardTest, FailedWriteIsLoggedNotThrown) {
  FullBoard full;
  // A second leaderboard shares the fixture's clock and log. The fixture's own is left idle, so
  // the single line expected below comes from the failed write.
  Leaderboard failing(full, clock, [this](std::string_view line) { lines.emplace_back(line); });
  failing.initialize(LeaderboardOptions{});
  failing.pump();
  failing.submitHighScore(42);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("disk full"), std::string::npos);
}

}  // namespace
}  // namespace services
