/*
 * Checks the loop types: their names and numbers, the phase they give over time, and the wrapping
 * of long times. loopPhase turns elapsed time and a duration into a share from 0 to 1 and a
 * complete flag. wrapElapsed takes whole cycles off the elapsed time, and the last test ties the
 * two together by asking for the same phase before and after wrapping.
 */
#include "platform/tween/loop.h"

#include <gtest/gtest.h>

namespace tween {
namespace {

TEST(LoopNames, NamesAndNumbersBothWays) {
  struct Case { LoopType type; int number; const char* name; };
  for (Case c : {Case{LoopType::none, 0, "none"}, Case{LoopType::loop, 1, "loop"},
                 Case{LoopType::pingPong, 2, "pingPong"}}) {
    EXPECT_EQ(static_cast<int>(c.type), c.number);
    EXPECT_EQ(loopName(c.type), c.name);
    EXPECT_EQ(loopFromName(c.name), c.type);
    EXPECT_EQ(loopFromNumber(c.number), c.type);
  }
  EXPECT_EQ(loopFromName("PINGPONG"), LoopType::pingPong);
  // Letter case is ignored, but a hyphen makes it a different name.
  EXPECT_FALSE(loopFromName("ping-pong").has_value());
  EXPECT_EQ(loopFromNumber(3), LoopType::none);
  EXPECT_EQ(loopFromNumber(-1), LoopType::none);
  // An unknown number becomes none, while an unknown type has an empty name.
  EXPECT_EQ(loopName(static_cast<LoopType>(7)), "");
}

TEST(LoopPhase, PhaseOverTimeForEachLoopType) {
  struct Case { LoopType type; float elapsed; float percentage; bool complete; };
  // The duration is 2 s throughout. At 4 s a loop is at the start of a new round, so its share is
  // 0 and not 1. Ping-pong at 3.5 s has 0.5 s of its way back left, so 0.25.
  const Case cases[] = {
      {LoopType::none, 0, 0, false},         {LoopType::none, 0.5f, 0.25f, false},
      {LoopType::none, 2, 1, true},          {LoopType::none, 9, 1, true},
      {LoopType::loop, 0.5f, 0.25f, false},  {LoopType::loop, 1.5f, 0.75f, false},
      {LoopType::loop, 2.5f, 0.25f, false},  {LoopType::loop, 4, 0, false},
      // Ping-pong: there in the first two seconds, back in the next two.
      {LoopType::pingPong, 1, 0.5f, false},  {LoopType::pingPong, 2, 1, false},
      {LoopType::pingPong, 3, 0.5f, false},  {LoopType::pingPong, 3.5f, 0.25f, false},
      {LoopType::pingPong, 4, 0, false},     {LoopType::pingPong, 5, 0.5f, false},
  };
  for (const Case& c : cases) {
    LoopPhase p = loopPhase(c.type, c.elapsed, 2);
    EXPECT_NEAR(p.percentage, c.percentage, 1e-6f) << loopName(c.type) << " at " << c.elapsed;
    EXPECT_EQ(p.complete, c.complete) << loopName(c.type) << " at " << c.elapsed;
  }
}

TEST(LoopPhase, ZeroDurationCompletesAtOnceForEveryType) {
  for (LoopType t : {LoopType::none, LoopType::loop, LoopType::pingPong}) {
    // Zero over zero has no quotient, so this case can't come from the usual division.
    LoopPhase p = loopPhase(t, 0, 0);
    EXPECT_TRUE(p.complete) << loopName(t);
    EXPECT_EQ(p.percentage, 1) << loopName(t);
  }
}

TEST(LoopPhase, WrappedTimeGivesTheSamePhase) {
  for (LoopType t : {LoopType::loop, LoopType::pingPong}) {
    for (float elapsed : {0.3f, 1.7f, 2.9f, 7.25f, 1001.5f}) {
      float wrapped = wrapElapsed(t, elapsed, 1);
      // A ping-pong cycle lasts two durations: 7.25 wraps to 1.25, whose share on the way back is
      // 0.75. Wrapping by one duration would give 0.25 and lose the direction.
      EXPECT_LT(wrapped, t == LoopType::pingPong ? 2.0f : 1.0f);
      EXPECT_NEAR(loopPhase(t, wrapped, 1).percentage, loopPhase(t, elapsed, 1).percentage, 1e-3f)
          << loopName(t) << " at " << elapsed;
    }
  }
  // A tween that runs once must keep its full time, or it would never count as complete.
  EXPECT_EQ(wrapElapsed(LoopType::none, 7.25f, 1), 7.25f);
}

}  // namespace
}  // namespace tween
