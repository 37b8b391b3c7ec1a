// The run-end screens: the failed screen's offers, the video pacing, the completed screen and
// the way back after a revive.

#include <gtest/gtest.h>

#include "../fixtures/menus_fixture.h"
#include "game/ads/ads.h"
#include "platform/services/ad_screen.h"
#include "platform/services/placement_network.h"

namespace {
using menus_test::MenusFixture;

class RunEndTest : public MenusFixture {
 protected:
  RunEndTest() { _Ads::installNetworks({&placement, nullptr, nullptr}); }
  ~RunEndTest() override { _Ads::installNetworks({}); }

  static services::TestNetworkSettings neverFilled() {
    services::TestNetworkSettings s;
    s.fillRate = 0;
    return s;
  }

  void failRun() {
    gm().gameStates = GameStates::Running;
    gm().LevelFailed();
    frames(65);
  }

  services::AdScreen screen;
  services::PlacementAdNetwork placement{screen, {"video", "rewardedVideo", "banner"}, neverFilled()};
};

struct Offer {
  int coinChanges;
  bool videoReady;
  bool adSeen;
  bool reviveBefore;  // the revive offer as the screen found it
  bool freeCoin;
  bool revive;
};

class OffersTest : public RunEndTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(OffersTest, TheFailedScreenOffersWhatAVideoCanPayFor) {
  const Offer& c = GetParam();
  build();
  frames(1);  // the manager's start-up initialises the network
  placement.setReady("rewardedVideo", c.videoReady);
  for (int i = 0; i < c.coinChanges; ++i) score().CoinUpdate(1);
  GameManager::isAdSeen = c.adSeen;
  at("btn_Revive")->setActive(c.reviveBefore);
  failRun();
  EXPECT_TRUE(active("levelFailed"));
  EXPECT_EQ(activeSelf("btn_FreeCoin"), c.freeCoin);
  EXPECT_EQ(activeSelf("btn_Revive"), c.revive);
}

INSTANTIATE_TEST_SUITE_P(Offers, OffersTest,
                         ::testing::Values(Offer{1, true, false, false, true, true},
                                           Offer{0, true, false, false, false, true},
                                           Offer{3, false, false, false, false, false},
                                           Offer{3, false, false, true, false, true},  // left as it was
                                           Offer{1, true, true, true, true, false}));

TEST_F(RunEndTest, AVideoAdComesOnEverySecondFailedScreen) {
  build();
  frames(1);
  placement.setReady("video", true);
  failRun();
  EXPECT_EQ(PlayerPrefs::GetInt("video_ad"), 1);
  EXPECT_FALSE(screen.busy());
  EXPECT_EQ(logCount("ADs Chalady"), 0);

  ui().Revive();
  failRun();
  EXPECT_EQ(PlayerPrefs::GetInt("video_ad"), 0);
  ASSERT_TRUE(screen.busy());
  EXPECT_EQ(screen.showing()->name, "video");
  EXPECT_EQ(logCount("ADs Chalady"), 1);
}

TEST_F(RunEndTest, TheKeyIsResetEvenWhenNoVideoCouldBeShown) {
  PlayerPrefs::SetInt("video_ad", 1);
  build();
  failRun();
  EXPECT_EQ(PlayerPrefs::GetInt("video_ad"), 0);
  EXPECT_FALSE(screen.busy());
  EXPECT_EQ(logCount("ADs Chalady"), 1);
}

TEST_F(RunEndTest, TheCompletedScreenKeepsTheHudAndOffersNothing) {
  build();
  at("ui_Gameplay")->setActive(true);
  gm().gameStates = GameStates::Running;
  gm().LevelComplete();
  EXPECT_TRUE(active("ui_Gameplay"));
  frames(65);
  EXPECT_TRUE(active("levelComplete"));
  EXPECT_FALSE(activeSelf("levelFailed"));
  EXPECT_EQ(PlayerPrefs::HasKey("video_ad"), false);
}

TEST_F(RunEndTest, AReviveBringsTheHudBackAndTheDialogsDown) {
  build();
  failRun();
  ui().Revive();
  EXPECT_TRUE(active("ui_Gameplay"));
  EXPECT_FALSE(activeSelf("ui_diaLOg"));
  EXPECT_FALSE(activeSelf("levelFailed"));
}

}  // namespace
