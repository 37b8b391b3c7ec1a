// Swipe segments against their thresholds, the down force, ForceUp, the bonus-coin ticker's
// tiers and drag steering.

#include <gtest/gtest.h>

#include "../fixtures/flight_fixture.h"

namespace {

using flight_test::FlightFixture;
using engine::Vec2;
using engine::Vec3;

// Touches pass through the real input queue and are handled in frames of zero length, so a gesture
// is recognised without simulated time passing and velocity changes come from the gesture alone.
class SwipeFixture : public FlightFixture {
 protected:
  void SetUp() override { build(); }

  input::Input& in() { return rt.service<input::Input>(); }
  // Queuing alone has no effect until a frame runs, which lets a test put two fingers into the
  // same frame.
  void queue(int finger, input::TouchPhase phase, Vec2 at) {
    input::Touch t;
    t.fingerId = finger;
    t.position = at;
    t.phase = phase;
    in().queueTouch(t);
  }
  void touch(input::TouchPhase phase, Vec2 at) {
    queue(0, phase, at);
    rt.frame(0);
  }
  bool downForceShown() { return ball->find("particles/downForce")->activeSelf(); }
  bool lineShown() { return ball->getComponent<render::LineRenderer>()->enabled(); }
};

// One gesture and its expected result. ballSpeed matters because it picks the swipe threshold: 15
// pixels at a speed of 60, only 5 at 61.
struct SwipeCase {
  const char* label;
  float ballSpeed;
  Vec2 move;  // from the touch's start
  bool downForceReady;
  bool fires;
};
// GoogleTest prints a failing parameter through this operator; without it the report would show
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const SwipeCase& c) { return os << c.label; }

class SwipeThresholdTest : public SwipeFixture, public testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeThresholdTest, Row) {
  const SwipeCase& c = GetParam();
  startBall({0, 50, 0}, {0, 0, c.ballSpeed});
  run->isDownForceReady = c.downForceReady;
  // Sounds made while setting up are dropped here, so the list compared below holds only what the
  // swipe played.
  takeSounds();
  Vec2 start{500, 1000};
  touch(input::TouchPhase::Began, start);
  touch(input::TouchPhase::Moved, start + c.move);
  EXPECT_EQ(downForceShown(), c.fires);
  EXPECT_EQ(lineShown(), c.fires);
  EXPECT_EQ(takeSounds(), c.fires ? std::vector<int>{7} : std::vector<int>{});
  // A segment past the threshold moves the reference point, whether it fired or not.
  bool past = std::abs(c.move.x) > SwipeDetector::instance->minDistanceForSwipe ||
              std::abs(c.move.y) > SwipeDetector::instance->minDistanceForSwipe;
  // At a speed of 60, a move of -15 leaves the reference at (500, 1000), since 15 > 15 is false,
  // while -15.5 moves it to (500, 984.5). The upward row moves it too, though it never fires.
  EXPECT_EQ(SwipeDetector::instance->fingerUpPosition, past ? start + c.move : start);
}

// The rows sit on both sides of each limit, and all limits are strict. The half-pixel values are
// exact in binary floating point, so subtracting them from 1000 brings no rounding that could blur
// the comparison.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, SwipeThresholdTest,
    testing::Values(SwipeCase{"slow ball, 15 px down is not enough", 60, {0, -15}, true, false},
                    SwipeCase{"slow ball, 15.5 px down fires", 60, {0, -15.5f}, true, true},
                    SwipeCase{"fast ball, 5.5 px down fires", 61, {0, -5.5f}, true, true},
                    SwipeCase{"fast ball, 5 px down is not enough", 61, {0, -5}, true, false},
                    SwipeCase{"diagonal: vertical must be strictly greater", 30, {20, -20}, true, false},
                    SwipeCase{"upward never fires", 30, {0, 40}, true, false},
                    SwipeCase{"sideways never fires", 30, {40, -2}, true, false},
                    SwipeCase{"down force not ready", 30, {0, -40}, false, false}));

TEST_F(SwipeFixture, SlowDragAccumulatesUntilItCrossesTheThreshold) {
  startBall({0, 50, 0}, {0, 0, 30});
  touch(input::TouchPhase::Began, {500, 1000});
  // The distances from the start are 5, 10 and 14 pixels. Being below the threshold, they leave
  // the reference at 1000, so small moves add up instead of each being judged alone.
  for (float y : {995.f, 990.f, 986.f}) touch(input::TouchPhase::Moved, {500, y});
  EXPECT_FALSE(downForceShown());
  touch(input::TouchPhase::Moved, {500, 984});  // 16 px from the reference point
  EXPECT_TRUE(downForceShown());
}

TEST_F(SwipeFixture, ReleaseOnlyModeWaitsForTheTouchToEnd) {
  startBall({0, 50, 0}, {0, 0, 30});
  SwipeDetector::instance->detectSwipeOnlyAfterRelease = true;
  touch(input::TouchPhase::Began, {500, 1000});
  touch(input::TouchPhase::Moved, {500, 900});
  EXPECT_FALSE(downForceShown());
  // The touch ends where it last moved to, so the swipe can only fire if its length is still
  // measured from the start of the touch.
  touch(input::TouchPhase::Ended, {500, 900});
  EXPECT_TRUE(downForceShown());
}

TEST_F(SwipeFixture, DownForcePushesTheBallDown) {
  startBall({0, 50, 0}, {0, 0, 30});
  touch(input::TouchPhase::Began, {500, 1000});
  queue(0, input::TouchPhase::Moved, {500, 900});
  rt.frame(0);
  // The zero-length frame only recognises the swipe; this one gives the force a single step. The
  // tolerance leaves no room for gravity, which would add about -0.196.
  rt.frame(flight_test::kStep);
  EXPECT_NEAR(body->velocity().y, -2, 1e-3f);  // 100 N for one step on 1 kg
}

// A hint pauses the game and is answered with a swipe down: the answer pushes nothing, because
// no step would take each frame's push until the game resumed, and then all at once. The dive
// after it pushes frame by frame, one step's worth each.
TEST_F(SwipeFixture, ASwipeWhileTheGameStandsStillPushesNothing) {
  startBall({0, 50, 0}, {0, 0, 30});
  rt.setTimeScale(0);
  touch(input::TouchPhase::Began, {500, 1200});
  for (int i = 1; i <= 10; ++i) touch(input::TouchPhase::Moved, {500, 1200 - 30.0f * i});
  touch(input::TouchPhase::Ended, {500, 900});
  rt.setTimeScale(1);
  rt.frame(flight_test::kStep);
  EXPECT_NEAR(body->velocity().y, 0, 1e-3f) << "the paused swipe landed after the pause";

  // Each moved frame's push lands in the next step: one push (2 m/s on 1 kg) per step.
  touch(input::TouchPhase::Began, {500, 1200});
  float before = body->velocity().y;
  for (int i = 1; i <= 4; ++i) {
    if (i <= 3) queue(0, input::TouchPhase::Moved, {500, 1200 - 30.0f * i});
    rt.frame(flight_test::kStep);
    float pushed = i == 1 ? 0 : 2;
    EXPECT_NEAR(body->velocity().y, before - pushed, 1e-3f) << "frame " << i;
    before = body->velocity().y;
  }
}

TEST_F(SwipeFixture, ForceUpEndsTheDownForceAndTheBonus) {
  startBall({0, 50, 0}, {0, 0, 30});
  touch(input::TouchPhase::Began, {500, 1000});
  touch(input::TouchPhase::Moved, {500, 900});
  // The bonus and the second count are made nonzero first, so the zeros below can only come from
  // ForceUp.
  ScoreManager::instance->bonusOffset = 4;
  SwipeDetector::instance->seconds = 9;
  SwipeDetector::instance->ForceUp();
  EXPECT_FALSE(downForceShown());
  EXPECT_FALSE(lineShown());
  EXPECT_EQ(ScoreManager::instance->bonusOffset, 0);
  EXPECT_EQ(SwipeDetector::instance->seconds, 0);
  EXPECT_EQ(SwipeDetector::instance->bonusTemp, 0);
}

// The lower limits 80, 120 and 150 belong to the higher tier, and a ball moving backwards gets
// none. BonusTier is static, so no scene is needed.
TEST(BonusTier, FollowsTheForwardSpeed) {
  struct Case {
    float vz;
    int tier;
  };
  for (Case c : {Case{170, 6}, Case{150, 6}, Case{149.9f, 4}, Case{120, 4}, Case{119.9f, 2}, Case{80, 2},
                 Case{79.9f, 0}, Case{-10, 0}})
    EXPECT_EQ(SwipeDetector::BonusTier(c.vz), c.tier) << c.vz;
}

// A tick pays one coin plus the tier of the speed at that moment: at 160 it is 1 + 6 = 7. Paying
// by the previous tick's tier would give 1 there, as the row before runs at 60.
TEST_F(SwipeFixture, TickerPaysEverySecondByTheNewTier) {
  startBall({0, 50, 0}, {0, 0, 60});
  setState(GameStates::Running);
  SwipeDetector::instance->CoinIncreaseDuringMoment();
  struct Tick {
    float vz;
    int coins;
    const char* log;
  };
  for (Tick t : {Tick{60, 1, nullptr}, Tick{160, 7, "BonusPlus _6"}, Tick{130, 5, "BonusPlus_4"},
                 Tick{90, 3, "BonusPlus_2"}}) {
    body->setVelocity({0, 0, t.vz});
    int before = coins();
    // Emptying the log keeps a message from an earlier tick from satisfying this row's check.
    rt.log().take();
    steps(50);  // one second
    EXPECT_EQ(coins() - before, t.coins) << t.vz;
    if (t.log) {
      EXPECT_TRUE(rt.log().contains(t.log)) << t.log;
    }
  }
  // The count goes up once per tick, whatever the tier.
  EXPECT_EQ(SwipeDetector::instance->seconds, 4);
}

TEST_F(SwipeFixture, TickerEndsOnItsFirstTickOutsideRunning) {
  startBall({0, 50, 0}, {0, 0, 60});
  setState(GameStates::Running);
  SwipeDetector::instance->CoinIncreaseDuringMoment();
  steps(50);
  setState(GameStates::LevelFailed);
  int before = coins();
  steps(50);
  // Going back to Running shows that the ticker has ended rather than paused: two more seconds
  // would otherwise pay at least two coins.
  setState(GameStates::Running);
  steps(100);
  EXPECT_EQ(coins(), before);
}

TEST_F(SwipeFixture, DragSteersWithOneFingerOnly) {
  startBall({0, 50, 0}, {0, 0, 30});
  setState(GameStates::Running);
  mymovement::instance->Thrust = 0.5f;
  touch(input::TouchPhase::Began, {500, 1000});
  touch(input::TouchPhase::Moved, {510, 1004});
  // Impulse (10, 4) × 0.5 on 1 kg.
  EXPECT_NEAR(body->velocity().x, 5, 1e-4f);
  EXPECT_NEAR(body->velocity().y, 2, 1e-4f);

  // Above the ceiling an upward drag loses its vertical part.
  player->yBlock = true;
  // The move of (10, 10) would add 5 to both axes, but only x takes it, going from 5 to 10.
  touch(input::TouchPhase::Moved, {520, 1014});
  EXPECT_NEAR(body->velocity().x, 10, 1e-4f);
  EXPECT_NEAR(body->velocity().y, 2, 1e-4f);
  player->yBlock = false;

  // A second finger stops steering and keeps the last position.
  queue(1, input::TouchPhase::Began, {100, 100});
  // Both touches arrive in one frame. Finger 0 jumps 80 pixels, which would add 40 to x if it
  // still steered.
  touch(input::TouchPhase::Moved, {600, 1014});
  EXPECT_NEAR(body->velocity().x, 10, 1e-4f);
  EXPECT_EQ(mymovement::instance->LastMousePosition, (Vec2{520, 1014}));
}

TEST_F(SwipeFixture, DragIsIgnoredDuringATutorialPause) {
  startBall({0, 50, 0}, {0, 0, 30});
  setState(GameStates::Running);
  run->inTutorial = true;
  touch(input::TouchPhase::Began, {500, 1000});
  touch(input::TouchPhase::Moved, {600, 1000});
  EXPECT_FLOAT_EQ(body->velocity().x, 0);
  // Even the start of the touch is not recorded, so the position keeps its default.
  EXPECT_EQ(mymovement::instance->LastMousePosition, Vec2{});
}

// The same finger movement measured on the reference canvas steers alike on a small window, a
// dense phone and a tablet, for the drag and for the dive alike.
TEST_F(SwipeFixture, AMovementInCanvasPixelsSteersAlikeOnEveryScreen) {
  struct Screen {
    const char* label;
    Vec2 size;
  } screens[] = {{"540x960 window", {540, 960}}, {"1440x2560 phone", {1440, 2560}}, {"1536x2048 tablet", {1536, 2048}}};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.label);
    auto& ui = rt.service<controls::Ui>();
    ui.setScreenSize(screen.size.x, screen.size.y);
    // The mapping must be taken after the screen size is set, or the points would be converted for
    // the previous screen.
    controls::CanvasMapping map = ui.mapping();
    // All screens share one scene, so the ball's velocity has to be set afresh in each round.
    startBall({0, 50, 0}, {0, 0, 30});
    setState(GameStates::Running);
    mymovement::instance->Thrust = 0.15f;
    // 100 canvas pixels right and 20 up: 15 and 3 m/s, a small correction on every screen.
    Vec2 from = map.toScreen(Vec2{400, 1000}), to = map.toScreen(Vec2{500, 1020});
    touch(input::TouchPhase::Began, from);
    touch(input::TouchPhase::Moved, to);
    EXPECT_NEAR(body->velocity().x, 15, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 3, 1e-3f);
    touch(input::TouchPhase::Ended, to);
    // A 15-canvas-pixel swipe down is not a dive; 16 is, whatever the screen's pixels.
    run->isDownForceReady = true;
    touch(input::TouchPhase::Began, from);
    touch(input::TouchPhase::Moved, map.toScreen(Vec2{400, 985}));
    EXPECT_FALSE(downForceShown());
    // This point lies 16 canvas pixels below the last one and 31 below the start, so it is past
    // the limit from either.
    touch(input::TouchPhase::Moved, map.toScreen(Vec2{400, 969}));
    EXPECT_TRUE(downForceShown());
    touch(input::TouchPhase::Ended, map.toScreen(Vec2{400, 969}));
    // The effect is switched off by hand, or the next screen's check that no dive has started
    // would fail.
    ball->find("particles/downForce")->setActive(false);
    run->isDownForceReady = false;
  }
}

}  // namespace
