/*
 * Checks how a track turns passing time into a value between two ends, how large a share of a gap
 * dampFraction closes in one frame, and how a Timing is read from arguments. A track takes its two
 * ends and a Timing of duration, delay, ease and loop type. Each advance adds seconds to those
 * before it, and value and done report the state this leaves. Linear easing is used where the
 * expected numbers should follow from time alone.
 */
#include "platform/tween/interp.h"

#include <gtest/gtest.h>

namespace tween {
namespace {

using engine::Vec3;

TEST(Track, RunsOnceToItsEndAndStops) {
  Track<float> track(0, 10, Timing{2, 0, EaseType::linear, LoopType::none});
  EXPECT_FALSE(track.done());
  EXPECT_FLOAT_EQ(track.value(), 0);
  // Half a second of two is a quarter of the way, so 2.5. The third advance brings the total to
  // 2.5 s, past the end, and the value holds at 10.
  EXPECT_FLOAT_EQ(track.advance(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(track.advance(1.0f), 7.5f);
  EXPECT_FLOAT_EQ(track.advance(1.0f), 10);
  EXPECT_TRUE(track.done());
  EXPECT_FLOAT_EQ(track.advance(5), 10);
}

TEST(Track, DelayHoldsTheStartAndItsRemainderCounts) {
  Track<float> track(1, 3, Timing{1, 0.5f, EaseType::linear, LoopType::none});
  EXPECT_TRUE(track.waiting());
  EXPECT_FLOAT_EQ(track.advance(0.3f), 1);
  EXPECT_FLOAT_EQ(track.advance(0.45f), 1.5f);  // 0.2 s wait left, 0.25 s of running
  EXPECT_FALSE(track.waiting());
  EXPECT_FLOAT_EQ(track.advance(-1), 1.5f);  // time never runs backwards
  EXPECT_FLOAT_EQ(track.advance(0), 1.5f);
}

TEST(Track, PingPongGoesThereAndBackForever) {
  // A floating trampoline's bob: 3 units down in a second and back up in the next.
  Track<float> bob(60, 57, Timing{1, 0, EaseType::linear, LoopType::pingPong});
  const float expected[] = {59.25f, 58.5f, 57.75f, 57, 57.75f, 58.5f, 59.25f, 60, 59.25f};
  for (float e : expected) EXPECT_NEAR(bob.advance(0.25f), e, 1e-4f);
  // The steps make 1000 whole cycles of 2 s, so the bob must stand at 59.25 again. A float total
  // that only kept growing would round each small step and drift.
  for (int i = 0; i < 100000; ++i) bob.advance(0.02f);  // 2000 s later: back where the cycle began
  EXPECT_NEAR(bob.value(), 60 - 0.75f, 0.01f);
  EXPECT_FALSE(bob.done());
}

TEST(Track, LoopRestartsFromTheStart) {
  Track<float> track(0, 1, Timing{1, 0, EaseType::linear, LoopType::loop});
  EXPECT_NEAR(track.advance(0.75f), 0.75f, 1e-6f);
  // The total of 1.25 s carries its remainder over into the new round, giving 0.25 and not 0.
  EXPECT_NEAR(track.advance(0.5f), 0.25f, 1e-6f);
  EXPECT_FALSE(track.done());
}

TEST(Track, Vec3AndColourEaseComponentWise) {
  Track<Vec3> move(Vec3{0, 0, 0}, Vec3{2, 4, -8}, Timing{1, 0, EaseType::easeInQuad, LoopType::none});
  // At half time easeInQuad gives 0.25, and a quarter of (2, 4, -8) is (0.5, 1, -2).
  Vec3 mid = move.advance(0.5f);
  EXPECT_FLOAT_EQ(mid.x, 0.5f);
  EXPECT_FLOAT_EQ(mid.y, 1);
  EXPECT_FLOAT_EQ(mid.z, -2);
  EXPECT_EQ(move.advance(0.5f), (Vec3{2, 4, -8}));

  Track<engine::Color> fade(engine::Color{1, 1, 1, 1}, engine::Color{1, 1, 1, 0.2f},
                            Timing{1, 0, EaseType::linear, LoopType::none});
  EXPECT_FLOAT_EQ(fade.advance(0.5f).a, 0.6f);
}

TEST(Track, SpringArmOvershootsAndSettlesOnTarget) {
  Track<float> arm(0, 90, Timing{1, 0, EaseType::spring, LoopType::none});
  float highest = 0;
  while (!arm.done()) highest = std::max(highest, arm.advance(0.02f));
  EXPECT_GT(highest, 90);
  // The last value must be the target itself, not wherever the swing stood in the last step.
  EXPECT_FLOAT_EQ(arm.value(), 90);
}

TEST(Track, PunchEndsWhereItStarted) {
  Track<Vec3> punch(Vec3::one(), Vec3{1.2f, 1.2f, 1}, Timing{0.5f, 0, EaseType::punch, LoopType::none});
  bool moved = false;
  while (!punch.done()) moved |= !(punch.advance(0.02f) == Vec3::one());
  // Without this check a punch that never moved would pass.
  EXPECT_TRUE(moved);
  EXPECT_EQ(punch.value(), Vec3::one());
}

TEST(Track, ZeroDurationJumpsToTheEnd) {
  // A ping-pong track otherwise never finishes. With no duration it is done as soon as it is
  // built, before any advance.
  Track<float> track(0, 5, Timing{0, 0, EaseType::linear, LoopType::pingPong});
  EXPECT_TRUE(track.done());
  EXPECT_FLOAT_EQ(track.value(), 5);
}

TEST(DampFraction, ClosesMoreOfTheGapInLongerFramesAndLessWithALongerTime) {
  EXPECT_EQ(dampFraction(0, 1), 0);
  EXPECT_EQ(dampFraction(-0.1f, 1), 0);
  float previous = 0;
  for (float dt : {0.001f, 0.01f, 0.02f, 0.05f, 0.3f}) {
    float share = dampFraction(dt, 1);
    EXPECT_GT(share, previous);
    // A share below 1 is what keeps a damped value from passing its target, even in a long frame
    // of 0.3 s.
    EXPECT_LT(share, 1);
    previous = share;
  }
  EXPECT_GT(dampFraction(0.02f, 0.5f), dampFraction(0.02f, 4));
  EXPECT_GT(dampFraction(0.02f, 0), 0.999f);  // no time: straight to the target
}

TEST(Timing, ReadFromArgumentsWithDefaultsForTheRest) {
  Timing t = timingFrom(Args().set("Time", 1.0f).set("EaseType", "linear").set("LoopType", "pingPong"));
  EXPECT_FLOAT_EQ(t.duration, 1);
  EXPECT_FLOAT_EQ(t.delay, 0);
  EXPECT_EQ(t.ease, EaseType::linear);
  EXPECT_EQ(t.loop, LoopType::pingPong);

  // Only the delay is given, so the other three fields come from the Timing passed as the
  // fallback.
  Timing d = timingFrom(Args().set("delay", 0.25f), Timing{3, 0, EaseType::spring, LoopType::loop});
  EXPECT_FLOAT_EQ(d.duration, 3);
  EXPECT_FLOAT_EQ(d.delay, 0.25f);
  EXPECT_EQ(d.ease, EaseType::spring);
  EXPECT_EQ(d.loop, LoopType::loop);
}

}  // namespace
}  // namespace tween
