// The landing marker and the drop line under the ball.

#include <gtest/gtest.h>

#include "../fixtures/flight_fixture.h"
#include "game/launch/tragectory_point.h"

namespace {

using flight_test::FlightFixture;

class TragectoryPointTest : public FlightFixture {
 protected:
  void SetUp() override {
    build();
    ball->addComponent<tragectoryPoint>(context);
    line = ball->getComponent<render::LineRenderer>();
    startBall({3, 20, 50});
  }
  render::LineRenderer* line = nullptr;
};

TEST_F(TragectoryPointTest, MarksTheGroundStraightBelowWhileRunning) {
  // Centred at y = -1 and 2 high, so its top face lies at y = 0, the height expected of the mark
  // 20 below the ball.
  addBox("floor", "ground", {0, -1, 50}, {100, 2, 100});
  line->setEnabled(true);
  setState(GameStates::Running);
  // A frame of zero length lets the component update while no time passes to move the ball off x =
  // 3, z = 50.
  rt.frame(0);
  engine::Vec3 mark = run->hitMark->transform().position();
  EXPECT_NEAR(mark.x, 3, 1e-3f);
  EXPECT_NEAR(mark.y, 0, 1e-3f);
  EXPECT_NEAR(mark.z, 50, 1e-3f);
  EXPECT_EQ(line->getPosition(0), ball->transform().position());
  EXPECT_EQ(line->getPosition(1), mark);
  EXPECT_TRUE(line->enabled());
}

TEST_F(TragectoryPointTest, WithNothingBelowTheMarkerStaysWhereItWas) {
  // Differs from the ball's x and z on purpose, so a marker moved despite the missing floor would
  // show.
  run->hitMark->transform().setPosition({1, 2, 3});
  setState(GameStates::Running);
  rt.frame(0);
  EXPECT_EQ(run->hitMark->transform().position(), (engine::Vec3{1, 2, 3}));
}

TEST_F(TragectoryPointTest, OutsideRunningTheLineIsSwitchedOff) {
  // Switched on first, so the final check can only pass if the frame turned it off.
  line->setEnabled(true);
  setState(GameStates::LevelFailed);
  rt.frame(0);
  EXPECT_FALSE(line->enabled());
}

}  // namespace
