// The run-end screens: the failed screen's offers, the video pacing, the completed screen and
// the way back after a revive.

#include <gtest/gtest.h>

#include "../fixtures/menus_fixture.h"
#include "game/ads/ads.h"
#include "platform/controls/canvas.h"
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

// The shown offers take the top slots in their order, Retry and Home close up under the last of
// them, and the panel ends as far below them as it was built to.
// The shown offers take the top slots in their order, Retry and Home close up under the last of
// them, and the panel ends as far below them as it was built to.
struct Column {
  int coinChanges;
  bool videoReady;
  bool adSeen;
  int reviveRow;  // the slot the revive offer takes, -1 when it is hidden
  int retryRow;   // the slot Retry and Home take: 0 under no offer ... 2 under both
};

class ColumnTest : public RunEndTest, public ::testing::WithParamInterface<Column> {
 protected:
  float centreY(const char* path) { return at(path)->getComponent<controls::Rect>()->anchoredPosition.y; }
  float edge(const char* path, float side) {
    const auto* r = at(path)->getComponent<controls::Rect>();
    return r->anchoredPosition.y + side * r->size.y / 2;
  }
};

TEST_P(ColumnTest, AHiddenOfferLeavesNoHole) {
  const Column& c = GetParam();
  build();
  frames(1);
  const float slots[] = {centreY("btn_FreeCoin"), centreY("btn_Revive"), centreY("btn_Retry")};
  const float margin = centreY("btn_Retry") - edge("levelFailed", -1);
  const float panelTop = edge("levelFailed", 1);
  const float captionOffset = centreY("btn_Retry/Text") - centreY("btn_Retry");

  placement.setReady("rewardedVideo", c.videoReady);
  for (int i = 0; i < c.coinChanges; ++i) score().CoinUpdate(1);
  GameManager::isAdSeen = c.adSeen;
  failRun();
  EXPECT_EQ(activeSelf("btn_Revive"), c.reviveRow >= 0);
  if (c.reviveRow >= 0) {
    EXPECT_EQ(centreY("btn_Revive"), slots[c.reviveRow]);
  }
  EXPECT_EQ(centreY("btn_Retry"), slots[c.retryRow]);
  EXPECT_EQ(centreY("btn_Home"), slots[c.retryRow]);
  EXPECT_EQ(centreY("btn_Retry/Text") - centreY("btn_Retry"), captionOffset) << "a row moves with its captions";
  EXPECT_EQ(edge("levelFailed", -1), slots[c.retryRow] - margin);
  EXPECT_EQ(edge("levelFailed", 1), panelTop);

  // The free coins paid, their offer goes and the rest closes up.
  bool freeCoin = activeSelf("btn_FreeCoin");
  ui().FreeCoinDisable();
  EXPECT_EQ(centreY("btn_Retry"), slots[c.retryRow - (freeCoin ? 1 : 0)]);
}

INSTANTIATE_TEST_SUITE_P(Offers, ColumnTest,
                         ::testing::Values(Column{1, true, false, 1, 2},    // both offers
                                           Column{1, true, true, -1, 1},    // revived before
                                           Column{0, true, false, 0, 1},    // no coin to pay again
                                           Column{1, false, false, -1, 0}));  // no video

struct Best {
  int saved;
  float meters;
  const char* shown;  // empty: no best yet, nothing shown
};

class BestTest : public RunEndTest, public ::testing::WithParamInterface<Best> {};

TEST_P(BestTest, TheFailedScreenShowsTheBestDistance) {
  const Best& c = GetParam();
  PlayerPrefs::SetInt("myhigh", c.saved);
  build();
  frames(1);
  score().meterScore = c.meters;
  score().KeepBestDistance();
  failRun();
  EXPECT_EQ(activeSelf("levelFailed/best"), *c.shown != '\0');
  EXPECT_EQ(text("levelFailed/best"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Runs, BestTest,
                         ::testing::Values(Best{814, 120.7f, "Best 814 m"}, Best{814, 900.2f, "Best 900 m"},
                                           Best{0, 0.4f, ""}, Best{0, 37.9f, "Best 37 m"},
                                           Best{-5, 0, ""}));  // an edited store

TEST_F(RunEndTest, AReviveBringsTheHudBackAndTheDialogsDown) {
  build();
  failRun();
  ui().Revive();
  EXPECT_TRUE(active("ui_Gameplay"));
  EXPECT_FALSE(activeSelf("ui_diaLOg"));
  EXPECT_FALSE(activeSelf("levelFailed"));
}

}  // namespace
