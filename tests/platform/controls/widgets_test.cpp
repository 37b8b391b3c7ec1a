// Image fill, the fill sweep animation, action lists and button clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/controls/controls.h"

namespace {

using engine::GameObject;

// The fill is kept within 0..1, and whoever mirrors it is told the stored value at once.
TEST(Image, FillAmountIsKeptWithinZeroAndOne) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    // NaN has its own row because it compares false with both bounds, so a plain range check could
    // let it through; it must be stored as 0.
    float written, read;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {inf, 1}, {-inf, 0}, {std::nanf(""), 0}};
  controls::Image image;
  EXPECT_EQ(image.fillAmount(), 1);  // a plain image is drawn whole
  std::vector<float> told;
  image.onFillChanged = [&told](float fill) { told.push_back(fill); };
  for (const auto& c : cases) {
    told.clear();
    image.setFillAmount(c.written);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.read) << "written " << c.written;
    // Exactly one call per write, even when the stored value stays the same: -0.5 stores 0, and
    // the following write of 0 is still reported.
    ASSERT_EQ(told.size(), 1u) << "written " << c.written;
    EXPECT_FLOAT_EQ(told[0], c.read) << "written " << c.written;
  }
}

// The members are initialised from top to bottom and each initialiser uses an earlier one, so
// their order matters. With no target set, the animation drives the image on its own object.
struct Sweep : ::testing::Test {
  engine::Runtime rt;
  GameObject* filler = rt.createObject("filler");
  controls::Image* image = filler->addComponent<controls::Image>();
  controls::Animation* animation = filler->addComponent<controls::Animation>();
  static constexpr float dt = 1.0f / 60;

  // A new image starts at 1, so it is emptied to let the sweep begin at the bottom.
  void SetUp() override { image->setFillAmount(0); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) rt.frame(dt);
  }
};

TEST_F(Sweep, GoesUpAndDownWithinZeroAndOne) {
  // The period is the time of one way, not of a round trip: 0.6 s of 1.2 s gives 0.5.
  animation->period = 1.2f;
  run(36);  // 0.6 s: half way up
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-3);
  // Both start at the opposite end, so the first fill seen replaces them.
  float low = 1, high = 0;
  for (int i = 0; i < 600; ++i) {
    run(1);
    low = std::min(low, image->fillAmount());
    high = std::max(high, image->fillAmount());
    ASSERT_GE(image->fillAmount(), 0);
    ASSERT_LE(image->fillAmount(), 1);
  }
  EXPECT_GT(high, 0.99f);
  EXPECT_LT(low, 0.01f);
  // 10.6 s in all: four round trips of 2.4 s, then 1.0 s of the way up.
  EXPECT_NEAR(image->fillAmount(), 1.0f / 1.2f, 2e-3);
  EXPECT_TRUE(animation->rising());
}

TEST_F(Sweep, AStepPastAnEndTurnsBack) {
  animation->period = 0.1f;
  image->setFillAmount(0.9f);
  // The overshoot is reflected, not cut off: 0.9 + 0.5 = 1.4, which folds back to 0.6. Stopping at
  // the end would leave 1.
  rt.frame(0.05f);  // 0.5 of a sweep: 0.1 up to the top, 0.4 back down
  EXPECT_NEAR(image->fillAmount(), 0.6f, 1e-4);
  EXPECT_FALSE(animation->rising());
}

TEST_F(Sweep, HoldsStillAtTimeScaleZeroAndWhenDisabled) {
  run(30);
  const float held = image->fillAmount();
  rt.setTimeScale(0);
  run(60);
  EXPECT_FLOAT_EQ(image->fillAmount(), held);
  rt.setTimeScale(1);
  animation->setEnabled(false);
  run(60);
  EXPECT_FLOAT_EQ(image->fillAmount(), held);
  animation->setEnabled(true);  // carries on upward from where it stopped
  run(6);
  // The formula holds only while the sweep is still rising, so the 36 moving frames, 0.6 s in all,
  // must fit within one period.
  EXPECT_NEAR(image->fillAmount(), held + 6 * dt / animation->period, 1e-4);
}

TEST_F(Sweep, DrivesAnotherImageWhenGivenOne) {
  GameObject* bar = rt.createObject("bar");
  auto* other = bar->addComponent<controls::Image>();
  other->setFillAmount(0);
  animation->target = other;
  run(12);
  EXPECT_GT(other->fillAmount(), 0);
  // The image on the animation's own object keeps the 0 from `SetUp`, which shows that the target
  // replaces it.
  EXPECT_EQ(image->fillAmount(), 0);
}

TEST(Action, ListenersRunInOrderAndChangesWaitForTheNextInvoke) {
  controls::Action action;
  std::vector<int> calls;
  action.addListener([&] { calls.push_back(1); });
  action.addListener([&] {
    calls.push_back(2);
    // Adding from inside a running listener must not disturb the current pass: 3 is registered but
    // not called, so the count is 3 while `calls` holds two numbers.
    action.addListener([&] { calls.push_back(3); });
  });
  action.addListener({});  // an empty function is ignored
  action.invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(action.listenerCount(), 3u);
  action.removeAllListeners();
  action.invoke();
  EXPECT_EQ(calls.size(), 2u);
}

TEST(Button, ClickRunsOnlyWhenInteractableActiveAndEnabled) {
  engine::Runtime rt;
  GameObject* o = rt.createObject("btn");
  auto* button = o->addComponent<controls::Button>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  button->click();
  // From here one condition is switched off at a time and the previous one restored, so each
  // refused click has a single cause. The total stays at the 1 from the first click.
  button->interactable = false;
  button->click();
  button->interactable = true;
  button->setEnabled(false);
  button->click();
  button->setEnabled(true);
  o->setActive(false);
  button->click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
