// The screens move: the Start button pulses while the pre-menu shows, a hint's hand bobs while
// the hint holds the game still, and the daily reward's panel pops in when a day is claimed.
// Each comes back to rest where it was laid out when its screen goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host_driver.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

using host_test::Driver;

// The largest and smallest of one measure of an object over `frames` frames.
template <class F>
std::pair<float, float> spread(Driver& d, int frames, F measure) {
  float low = measure(), high = low;
  for (int i = 0; i < frames; ++i) {
    d.frames(1);
    low = std::min(low, measure());
    high = std::max(high, measure());
  }
  return {low, high};
}

TEST(ScreenMotion, TheStartButtonPulsesAndRestsWhenThePreMenuGoes) {
  Driver d;
  d.closeDailyReward();
  engine::GameObject* start = d.host().runtime().findPath("ui_preMainMenu/Start");
  ASSERT_NE(start, nullptr);
  auto [low, high] = spread(d, 60, [&] { return start->transform().localScale().x; });
  EXPECT_GT(high, 1.04f);
  EXPECT_GE(low, 0.99f);
  ASSERT_TRUE(d.run(R"({"click": "ui_preMainMenu/Start"})"));
  d.frames(2);
  EXPECT_FLOAT_EQ(start->transform().localScale().x, 1);
}

TEST(ScreenMotion, AHintsHandBobsWhileTheHintHoldsTheGameStill) {
  Driver d;
  d.startToReady();
  d.throwAt(0.8);
  for (int i = 0; i < 300 && d.state()["timeScale"] != 0.0; ++i) d.frames(1);
  ASSERT_EQ(d.state()["timeScale"], 0.0) << "the first hint";
  engine::GameObject* hand = d.host().runtime().findPath("ui_Gameplay/AllDemos/DemoDrag/hand");
  ASSERT_NE(hand, nullptr);
  auto [low, high] = spread(d, 60, [&] { return hand->transform().localPosition().y; });
  EXPECT_GT(high - low, 20) << "it bobs, though game time stands still";
}

TEST(ScreenMotion, TheRewardPanelPopsInWhenADayIsClaimed) {
  Driver d;
  d.frames(2);
  ASSERT_TRUE(d.run(R"({"click": "ButtonClaim"})"));
  engine::GameObject* panel = d.host().runtime().findPath("DailyRewards/Canvas/PanelReward");
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 3 && !panel->activeInHierarchy(); ++i) d.frames(1);
  ASSERT_TRUE(panel->activeInHierarchy());
  auto [low, high] = spread(d, 40, [&] { return panel->transform().localScale().x; });
  EXPECT_LT(low, 0.8f) << "it starts small";
  EXPECT_NEAR(panel->transform().localScale().x, 1, 1e-3f) << "and settles at its size";
  EXPECT_GT(high, 1.0f) << "with a little overshoot";
}

}  // namespace
