// Screens: cold start and restart, the intro's hand-over, the shoot bar, the gem-video button
// and the tutorial hints.

#include <gtest/gtest.h>

#include "../fixtures/menus_fixture.h"
#include "game/state/run_context.h"
#include "game/ads/ads.h"
#include "platform/controls/animation.h"
#include "platform/services/ad_screen.h"
#include "platform/services/placement_network.h"

namespace {
using menus_test::MenusFixture;

// Adds nothing to the fixture; it names the suite and serves as the base of MenuBestTest below.
class ScreensTest : public MenusFixture {};

TEST_F(ScreensTest, AColdStartShowsThePreMenuAndARestartTheShootScreen) {
  build();
  EXPECT_TRUE(active("ui_preMainMenu"));
  EXPECT_FALSE(active("ui_MainMenu"));
  EXPECT_TRUE(ui().ispreMain_menu);
  // The result is dropped because the call matters for its effect: it takes away the sounds of the
  // start, so the list compared below holds only what OnRestart played.
  soundsPlayed();

  ui().OnRestart(true);
  EXPECT_TRUE(active("loading"));  // the veil goes up at once
  EXPECT_EQ(soundsPlayed(), std::vector<int>{17});
  frames(2);  // the reload happens at the end of the frame; the next one starts the new scene
  // A static member, so its value outlives the reload that replaces the scene.
  EXPECT_TRUE(Ui_Manager::isRestart);
  EXPECT_FALSE(active("ui_preMainMenu"));
  EXPECT_TRUE(active("ui_MainMenu"));
  EXPECT_TRUE(ui().ispreMain_menu);  // the intro camera stays put
  EXPECT_FALSE(active("loading"));

  // The argument picks the screen the next scene opens with: true led to the main menu above,
  // false leads back to the pre-menu.
  ui().OnRestart(false);
  frames(2);
  EXPECT_TRUE(active("ui_preMainMenu"));
  EXPECT_FALSE(active("ui_MainMenu"));
}

TEST_F(ScreensTest, LeavingThePreMenuAndTheCamerasArrival) {
  build();
  soundsPlayed();
  ui().PreManiMenu_off();
  EXPECT_FALSE(active("ui_preMainMenu"));
  EXPECT_FALSE(ui().ispreMain_menu);
  ui().OnPreGameStart();
  EXPECT_TRUE(active("ui_MainMenu"));
  // The list was last emptied before PreManiMenu_off, so it covers that call and OnPreGameStart
  // together.
  EXPECT_EQ(soundsPlayed(), (std::vector<int>{16, 16}));
  // Ready is not expected at once. ShootBarTest waits the same seven frames before it presses the
  // shoot button.
  frames(7);
  EXPECT_EQ(gm().gameStates, GameStates::Ready);
}

TEST_F(ScreensTest, TheStartControlIsBoundToLeavingThePreMenu) {
  build();
  // Clicks the scene's own button instead of calling the handler, so the test fails if the binding
  // is lost even though the handler still works.
  at("Start")->getComponent<controls::Button>()->click();
  EXPECT_FALSE(ui().ispreMain_menu);
}

// One release of the shoot button: the saved "Demo" value (0 while the tutorial is still to be
// done), the bar's fill at that moment, and whether the throw goes off.
struct Release {
  int demo;
  float fill;
  bool accepted;
};

class ShootBarTest : public MenusFixture, public ::testing::WithParamInterface<Release> {};

TEST_P(ShootBarTest, AWeakFirstThrowIsRefusedUntilTheTutorialIsDone) {
  const Release& c = GetParam();
  PlayerPrefs::SetInt("Demo", c.demo);
  build();
  ui().OnPreGameStart();
  frames(7);
  ui().shootButton_down();
  auto* sweep = at("shootBar/filler")->getComponent<controls::Animation>();
  EXPECT_TRUE(sweep->enabled());
  // Set by hand after the press, with no frame run before the release, so the sweep cannot move
  // the bar away from the value under test.
  image("shootBar/filler")->setFillAmount(c.fill);
  ui().shootButton_up();
  if (c.accepted) {
    EXPECT_EQ(gm().gameStates, GameStates::Running);
    EXPECT_FALSE(sweep->enabled());
    EXPECT_FLOAT_EQ(ui().GetMultiplierForShoot(), c.fill);
    EXPECT_EQ(rt.time().timeScale, 1.0f);
    EXPECT_FALSE(activeSelf("wrongshoot"));
  } else {
    EXPECT_EQ(gm().gameStates, GameStates::Ready);
    EXPECT_TRUE(activeSelf("wrongshoot"));
    EXPECT_EQ(rt.time().timeScale, 0.0f);
    EXPECT_TRUE(sweep->enabled());  // held still by the pause, not stopped
    // Pressing again is the way out of the refusal: it sets time going and hides the message, so
    // the player can try once more.
    ui().shootButton_down();
    EXPECT_EQ(rt.time().timeScale, 1.0f);
    EXPECT_FALSE(activeSelf("wrongshoot"));
  }
}

// The limit itself counts as strong enough: with Demo at 0, 0.49 is refused and 0.5 flies. With
// Demo at 1 there is no lower limit, and even an empty bar is accepted.
INSTANTIATE_TEST_SUITE_P(Releases, ShootBarTest,
                         ::testing::Values(Release{0, 0.49f, false}, Release{0, 0.5f, true}, Release{0, 0.0f, false},
                                           Release{1, 0.1f, true}, Release{1, 0.0f, true}));

TEST_F(ScreensTest, TheBarsFillIsItsRunsLaunchPowerAndANewLoadStartsFromAnEmptyBar) {
  build();
  image("shootBar/filler")->setFillAmount(0.7f);
  // One value seen from three sides: what is written to the image is read back from the current
  // run and from GetMultiplierForShoot.
  EXPECT_FLOAT_EQ(scene::currentRun(rt)->launchPower().fill, 0.7f);
  EXPECT_FLOAT_EQ(ui().GetMultiplierForShoot(), 0.7f);
  rt.loadSceneNow(0);
  frames(1);
  EXPECT_EQ(image("shootBar/filler")->fillAmount(), 0.0f);
  // The run is asked for again after the load, not kept from before, because a new load brings its
  // own launch power.
  EXPECT_EQ(scene::currentRun(rt)->launchPower().fill, 0.0f);
}

TEST_F(ScreensTest, AWeakReleaseWhileNoThrowCanFlyStopsNothing) {
  // A finger still on the shoot button when a restart brings back the pre-menu lifts there.
  build();
  // OnPreGameStart was not called, so the game is still Loading. The same 0.1 release in the Ready
  // state with the tutorial undone would pause time and show the message.
  ui().shootButton_down();
  image("shootBar/filler")->setFillAmount(0.1f);
  ui().shootButton_up();
  EXPECT_EQ(rt.time().timeScale, 1.0f);
  EXPECT_FALSE(activeSelf("wrongshoot"));
  EXPECT_EQ(gm().gameStates, GameStates::Loading);
}

TEST_F(ScreensTest, TheBarSweepsOnlyWhileHeld) {
  build();
  ui().OnPreGameStart();
  auto* bar = image("shootBar/filler");
  frames(10);
  EXPECT_EQ(bar->fillAmount(), 0.0f);  // still before the first press
  ui().shootButton_down();
  frames(10);
  EXPECT_GT(bar->fillAmount(), 0.0f);
}

TEST_F(ScreensTest, TheGemVideoButtonFollowsTheRewardedVideoFromFrameToFrame) {
  services::AdScreen screen;
  services::TestNetworkSettings never;
  never.fillRate = 0;  // nothing gets ready unless the test says so
  services::PlacementAdNetwork placement(screen, {"video", "rewardedVideo", "banner"}, never);
  // The ads code is handed the address of a local, so the empty install at the end has to run
  // before placement is destroyed. The checks in between are EXPECT, which carry on after a
  // failure; a failing ASSERT would return early and skip it.
  _Ads::installNetworks({&placement, nullptr, nullptr});
  build();
  frames(1);
  EXPECT_FALSE(activeSelf("btn_GemVideo"));
  placement.setReady("rewardedVideo", true);
  // The button is brought up to date during a frame, so each change of readiness needs one before
  // it shows.
  frames(1);
  EXPECT_TRUE(activeSelf("btn_GemVideo"));
  placement.setReady("rewardedVideo", false);
  frames(1);
  EXPECT_FALSE(activeSelf("btn_GemVideo"));
  _Ads::installNetworks({});  // the network goes with this test
}

TEST_F(ScreensTest, HintsAreSwitchedByNameAndAllClosedAtOnce) {
  build();
  ui().DemoDisplayEnable("DemoDrag", true);
  ui().DemoDisplayEnable("DemoPotion", true);
  EXPECT_TRUE(activeSelf("AllDemos/DemoDrag"));
  // Stands in for a hint that has paused the game; closing all hints must also set time going
  // again.
  rt.setTimeScale(0);
  ui().AllDemoDisable();
  EXPECT_EQ(rt.time().timeScale, 1.0f);
  for (engine::GameObject* hint : at("AllDemos")->children()) EXPECT_FALSE(hint->activeSelf()) << hint->name();
  // Without this count the loop above would pass on an empty AllDemos.
  EXPECT_EQ(at("AllDemos")->childCount(), 8);
}

// The counters sit over the corner of the world a hint may point at: they step aside while any
// hint is up.
TEST_F(ScreensTest, TheCountersStepAsideWhileAHintIsUp) {
  build();
  // gemsBack is left out, so the test asks only that it be hidden under a hint, not that it be
  // shown otherwise.
  auto countersShown = [this] { return activeSelf("coins") && activeSelf("Gems") && activeSelf("coinsBack"); };
  ASSERT_TRUE(countersShown());
  ui().DemoDisplayEnable("DemoHurdle", true);
  EXPECT_FALSE(activeSelf("coins") || activeSelf("Gems") || activeSelf("coinsBack") || activeSelf("gemsBack"));
  ui().DemoDisplayEnable("DemoCoin", true);
  ui().DemoDisplayEnable("DemoHurdle", false);
  EXPECT_FALSE(activeSelf("coins")) << "another hint is still up";
  ui().DemoDisplayEnable("DemoCoin", false);
  EXPECT_TRUE(countersShown());
  // Closing everything at once is a separate way to end a hint, and it too must bring the counters
  // back.
  ui().DemoDisplayEnable("DemoPotion", true);
  ui().AllDemoDisable();
  EXPECT_TRUE(countersShown());
}

struct MenuBest {
  int saved;
  const char* shown;  // empty: hidden
};

class MenuBestTest : public ScreensTest, public ::testing::WithParamInterface<MenuBest> {};

TEST_P(MenuBestTest, TheMainMenuShowsTheBestDistance) {
  // Saved before build, so the menu starts with the value already in place.
  PlayerPrefs::SetInt("myhigh", GetParam().saved);
  build();
  ui().OnPreGameStart();
  EXPECT_EQ(active("ui_MainMenu/best"), *GetParam().shown != '\0');
  EXPECT_EQ(text("ui_MainMenu/best"), GetParam().shown);
}

// 1 is the smallest best that is shown; zero and a negative saved value both hide the label.
INSTANTIATE_TEST_SUITE_P(Saved, MenuBestTest,
                         ::testing::Values(MenuBest{814, "Best 814 m"}, MenuBest{1, "Best 1 m"}, MenuBest{0, ""},
                                           MenuBest{-3, ""}));

}  // namespace
