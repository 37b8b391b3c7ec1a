// The ball's flight rules: backward motion is fatal, the height ceiling, distance milestones,
// the trampoline speed-up, held speed in speed-boost flight, the trail choice.

#include <gtest/gtest.h>

#include "../fixtures/flight_fixture.h"

namespace {

using flight_test::FlightFixture;

// Puts the ball at chosen positions and speeds and checks the rules that act on it in flight.
// steps() is used for rules that run with physics, such as the ceiling and the milestones, and
// rt.frame(0) for per-frame rules, since a frame of zero length runs them without moving the ball.
// Tests that depend on the run's state set it after startBall, and those that compare sounds first
// empty the list with takeSounds().
class FlightTest : public FlightFixture {
 protected:
  void SetUp() override { build(); }
};

TEST_F(FlightTest, FirstEnableStartsTheCountAndSteering) {
  startBall({0, 50, 10});
  EXPECT_FLOAT_EQ(player->zStartPosition, 10);
  // The first milestone lies 50 past the start: 10 + 50 = 60.
  EXPECT_FLOAT_EQ(player->targetForScore, 60);
  EXPECT_TRUE(swipeOn());
  EXPECT_EQ(player->rb.get(), body);
  EXPECT_EQ(mymovement::instance->rb.get(), body);
}

struct BackwardCase {
  GameStates state;
  float vz;
  bool dies;
};

class BackwardMotionTest : public FlightFixture, public testing::WithParamInterface<BackwardCase> {
 protected:
  void SetUp() override { build(); }
};

TEST_P(BackwardMotionTest, KillsOnlyWhileRunning) {
  const BackwardCase c = GetParam();
  startBall({0, 50, 0});
  setState(c.state);
  takeSounds();
  rt.log().take();
  body->setVelocity({0, 0, c.vz});
  rt.frame(0);  // a frame without a physics step: the per-frame rule alone
  EXPECT_EQ(rt.log().contains("fail"), c.dies);
  // A row that starts in LevelFailed stays there without dying again, so the state alone cannot
  // show a death; the log line checked above does.
  EXPECT_EQ(state() == GameStates::LevelFailed, c.dies || c.state == GameStates::LevelFailed);
  // What follows is the clean-up a death leaves behind, so it applies only to the row that dies.
  if (!c.dies) return;
  EXPECT_EQ(body->velocity(), engine::Vec3{});
  EXPECT_EQ(sphere->material(), nullptr);
  EXPECT_FALSE(directions->activeSelf());
  EXPECT_FALSE(trails->activeSelf());
  EXPECT_FALSE(translate->enabled());
  EXPECT_FALSE(swipeOn());
  EXPECT_FALSE(run->hitMark->activeSelf());
  EXPECT_EQ(takeSounds(), std::vector<int>{0});
  EXPECT_EQ(pulses().back(), 40);
}

// The limit is strict: a forward speed of 0 survives and -0.01 already kills. The two rows at -5
// show that even a fast backward ball is ignored outside Running.
INSTANTIATE_TEST_SUITE_P(States, BackwardMotionTest,
                         testing::Values(BackwardCase{GameStates::Running, 0, false},
                                         BackwardCase{GameStates::Running, -0.01f, true},
                                         BackwardCase{GameStates::Ready, -5, false},
                                         BackwardCase{GameStates::LevelFailed, -5, false}));

TEST_F(FlightTest, TheCeilingPushesDownHarderEachStep) {
  startBall({0, 180, 0}, {0, 5, 10});
  setState(GameStates::Running);
  engine::GameObject* maxSign = rt.createObject("max");
  player->max = maxSign;
  ball->transform().setPosition({0, 180, 0});
  body->setVelocity({1, 0, 10});
  steps(1);  // exactly 180 is not above
  EXPECT_FALSE(player->yBlock);
  EXPECT_FALSE(maxSign->activeSelf());

  // Just over the limit, the upward speed of 20 is replaced by -3 instead of being reduced, and
  // the sideways speed is kept.
  ball->transform().setPosition({0, 180.1f, 0});
  body->setVelocity({1, 20, 10});
  steps(1);
  EXPECT_TRUE(player->yBlock);
  EXPECT_TRUE(maxSign->activeSelf());
  EXPECT_FLOAT_EQ(body->velocity().y, -3);
  EXPECT_FLOAT_EQ(body->velocity().x, 1);
  ball->transform().setPosition({0, 190, 0});
  steps(1);
  // Each step above the ceiling lowers the push by another 3, so the second one gives -6.
  EXPECT_FLOAT_EQ(player->dec_y, -6);

  ball->transform().setPosition({0, 100, 0});
  steps(1);
  EXPECT_FALSE(player->yBlock);
  EXPECT_FALSE(maxSign->activeSelf());
  // Dropping below the ceiling clears the push, so the next climb starts again at -3 and not where
  // the last one ended.
  EXPECT_FLOAT_EQ(player->dec_y, 0);
}

TEST_F(FlightTest, MilestonesFireOnePerStep) {
  startBall({0, 50, 10});
  setState(GameStates::Running);
  ball->transform().setPosition({0, 50, 59.9f});
  steps(1);
  EXPECT_FLOAT_EQ(player->targetForScore, 60);
  // Reaching the target exactly is enough: 59.9 leaves it at 60, while 60 moves it on to 110.
  ball->transform().setPosition({0, 50, 60});
  steps(1);
  EXPECT_FLOAT_EQ(player->targetForScore, 110);
  // A ball that skipped three milestones catches up one per step.
  ball->transform().setPosition({0, 50, 260});
  steps(1);
  EXPECT_FLOAT_EQ(player->targetForScore, 160);
  // The target moves 110, 160, 210, 260 over the three steps. It stands level with the ball at the
  // end, so one more step would move it again.
  steps(2);
  EXPECT_FLOAT_EQ(player->targetForScore, 260);
}

TEST_F(FlightTest, DistanceIsWrittenOnlyWhileRunning) {
  startBall({0, 50, 10}, {0, 0, 20});
  ScoreManager::instance->meterScore = 0;
  ball->transform().setPosition({0, 50, 35});
  rt.frame(0);
  EXPECT_FLOAT_EQ(ScoreManager::instance->meterScore, 0);
  setState(GameStates::Running);
  rt.frame(0);
  // The distance counts from where the ball started, not from the origin: 35 - 10 = 25.
  EXPECT_FLOAT_EQ(ScoreManager::instance->meterScore, 25);
}

TEST_F(FlightTest, SpeedUpAddsTwentyToTheWholeForwardSpeed) {
  startBall({0, 50, 0});
  struct Case {
    float before, after;
  };
  // The fraction is cut toward zero before 20 is added: 42.9 gives 42 + 20 = 62, and -3.9 gives -3
  // + 20 = 17, where rounding down would give 16. The limit is checked on the uncut speed, so 150
  // still gains but 150.5 does not.
  for (Case c : {Case{150, 170}, Case{150.5f, 150.5f}, Case{-3.9f, 17}, Case{42.9f, 62}}) {
    body->setVelocity({1, 2, c.before});
    player->ball_SpeedUp();
    EXPECT_FLOAT_EQ(body->velocity().z, c.after) << c.before;
    EXPECT_FLOAT_EQ(body->velocity().x, 1);
    EXPECT_FLOAT_EQ(body->velocity().y, 2);
  }
}

TEST_F(FlightTest, SpeedBoostFlightHoldsTheForwardSpeedInEveryState) {
  startBall({0, 50, 0}, {0, 0, 30});
  player->isflying = true;
  // LevelFailed is the state least likely to allow a push, and the speed still goes from 10 to
  // 150. The other two components stay as they were.
  setState(GameStates::LevelFailed);
  body->setVelocity({2, 3, 10});
  rt.frame(0);
  EXPECT_EQ(body->velocity(), (engine::Vec3{2, 3, 150}));
}

TEST_F(FlightTest, ContinuousForceSoundPlaysOnceUntilAOneShotForce) {
  startBall({0, 50, 0});
  takeSounds();
  player->AddForceContinouse(engine::Vec3::down(), 100);
  // The second push is silent but still counts as force, which the velocity check below depends
  // on.
  player->AddForceContinouse(engine::Vec3::down(), 100);
  EXPECT_EQ(takeSounds(), std::vector<int>{7});
  rt.frame(flight_test::kStep);
  EXPECT_NEAR(body->velocity().y, -4, 1e-4f);  // two pushes of 100 N for one step on 1 kg
  // A one-shot force makes its own sound, 4, and re-arms the continuous one, so the next push is
  // heard as 7 again.
  player->AddForce(engine::Vec3::up(), 1);
  player->AddForceContinouse(engine::Vec3::down(), 100);
  EXPECT_EQ(takeSounds(), (std::vector<int>{4, 7}));
}

TEST_F(FlightTest, UpAndDownForcesNeedTouchesLeft) {
  startBall({0, 50, 0});
  // With no touches left the push is dropped altogether. With one left, 50 N for one step of 0.02
  // s on 1 kg changes the speed by 1.
  run->touches = 0;
  player->AddUpForce(50);
  rt.frame(flight_test::kStep);
  EXPECT_FLOAT_EQ(body->velocity().y, 0);
  run->touches = 1;
  player->AddDownForce(50);
  rt.frame(flight_test::kStep);
  EXPECT_NEAR(body->velocity().y, -1, 1e-4f);
}

TEST_F(FlightTest, TheSavedBallChoosesTheTrail) {
  struct Case {
    const char* selected;
    const char* shown;  // null: no trail
  };
  for (Case c : {Case{"", nullptr}, Case{"ball_bronze", "ball_bronze"}, Case{"ball_unknown", nullptr}}) {
    // Trails are switched off before each case, so one left on by the previous case cannot spoil
    // the next. The unknown name comes after a match and must leave every trail off.
    for (auto* t : trails->children()) t->setActive(false);
    PlayerPrefs::SetString("SelectedBall", c.selected);
    player->EnableTrail();
    for (auto* t : trails->children())
      EXPECT_EQ(t->activeSelf(), c.shown && t->name() == c.shown) << c.selected << " " << t->name();
  }
  // The parent is active even though the last case matched no trail; only the children depend on
  // the name.
  EXPECT_TRUE(trails->activeSelf());
}

TEST_F(FlightTest, DebrisTakesTheBallsSkin) {
  player->DestructionBallParticle({1, 2, 3});
  engine::GameObject* debris = rt.find("SplashesDust");
  ASSERT_NE(debris, nullptr);
  EXPECT_EQ(debris->transform().position(), (engine::Vec3{1, 2, 3}));
  // Compares the material itself with the one on the ball's mesh, so debris with a fixed look of
  // its own would fail.
  EXPECT_EQ(debris->getComponent<render::ParticleSystem>()->rendererMaterial, mesh->material);
}

}  // namespace
