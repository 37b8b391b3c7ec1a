// The leaderboard submission of a failed run.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/progress/leader_board.h"
#include "game/progress/whole_meters.h"
#include "game/progress/score_manager.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/services/clock.h"
#include "platform/services/leaderboard.h"
#include "platform/services/score_board.h"

namespace {

// Checks what a failed run hands to the leaderboard service and how a float distance becomes a
// whole score. The fixture installs one service for the length of a test and takes it out again
// afterwards. That service is built on an in-memory board, so a test can read the submissions
// back. Sign-in holds only after service.pump() has run, so a test pumps before it submits.
struct LeaderBoardTest : ::testing::Test {
  LeaderBoardTest() { LeaderBoard::installService(&service); }
  ~LeaderBoardTest() override { LeaderBoard::installService(nullptr); }

  // The service is built from board and clock, so both must be declared before it: members are
  // constructed in declaration order.
  services::MemoryScoreBoard board;
  services::ManualClock clock;
  services::Leaderboard service{board, clock};
  engine::Runtime rt;
};

TEST_F(LeaderBoardTest, SubmitsTheRunsWholeMetersAndLogsThem) {
  rt.createObject("ScoreManager")->addComponent<ScoreManager>()->meterScore = 123.9f;
  rt.createObject("LeaderBoard")->addComponent<LeaderBoard>();
  service.pump();  // initialisation completes: signed in, and Leader unsubscribes itself
  ASSERT_TRUE(service.signedIn());
  LeaderBoard::instance->UpdateLeader();
  EXPECT_TRUE(rt.log().contains("value to leaderboard:123"));
  ASSERT_EQ(board.submissions().size(), 1u);
  EXPECT_EQ(board.submissions()[0].score, 123);
}

TEST_F(LeaderBoardTest, ARemovedBoardLeavesNoHandlerBehind) {
  engine::GameObject* o = rt.createObject("LeaderBoard");
  o->addComponent<LeaderBoard>();
  rt.destroy(o);
  rt.frame(1.0f / 60);
  EXPECT_EQ(LeaderBoard::instance, nullptr);
  service.pump();  // would call into the removed behaviour if its handler stayed
  EXPECT_TRUE(service.initialized());
}

TEST(WholeMeters, TruncateTowardZeroAndClamp) {
  struct Case {
    float meters;
    int whole;
  };
  // The fraction is dropped, not floored: -2.5 gives -2. Values beyond int stop at its limits and
  // NaN gives 0; a plain cast would be undefined for those three.
  const Case cases[] = {{123.9f, 123},       {0.99f, 0},          {-2.5f, -2},
                        {1e20f, INT32_MAX}, {-1e20f, INT32_MIN}, {std::nanf(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(wholeMeters(c.meters), c.whole) << c.meters;
}

}  // namespace
