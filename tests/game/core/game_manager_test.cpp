// Game states: start-up, the throw's guard, the run's end and the revive's second failure.

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "../fixtures/menus_fixture.h"

namespace {
using menus_test::MenusFixture;

// Walks the game manager through its states: Loading at start, Ready shortly after the camera
// arrives, Running on an accepted throw, and then LevelComplete or LevelFailed. Shoot acts only
// from Ready, and the first ending of a run shuts out later ones. The static isAdSeen flag
// outlives a scene, so start-up has to clear it, and it decides whether a failure may offer a
// revive. Frames last 1/60 s, and the frame counts bracket the delays before panels and buttons
// appear.
class GameManagerTest : public MenusFixture {};

TEST_F(GameManagerTest, StartClearsTheReviveFlagSetsLoadingAndLoadsTheBalances) {
  // Set before build(), so the flag can be false afterwards only if start-up cleared it.
  GameManager::isAdSeen = true;
  PlayerPrefs::SetInt("coins", 7);
  build();
  EXPECT_FALSE(GameManager::isAdSeen);
  EXPECT_EQ(gm().gameStates, GameStates::Loading);
  EXPECT_EQ(score().coins, 7);
  // The coin label pads to two digits, so 7 reads as 07.
  EXPECT_EQ(text("coins/coin"), "07");
  EXPECT_FALSE(active("ui_Gameplay"));
  EXPECT_FALSE(active("loading"));
}

TEST_F(GameManagerTest, OnlyAReadyGameAcceptsAThrow) {
  build();
  struct Case {
    GameStates before;
    GameStates after;
  };
  // Ready is the one row whose state changes; the other four must come out of Shoot as they went
  // in.
  const Case cases[] = {
      {GameStates::Loading, GameStates::Loading},
      {GameStates::Ready, GameStates::Running},
      {GameStates::Running, GameStates::Running},
      {GameStates::LevelComplete, GameStates::LevelComplete},
      {GameStates::LevelFailed, GameStates::LevelFailed},
  };
  for (const Case& c : cases) {
    gm().gameStates = c.before;
    gm().Shoot();
    EXPECT_EQ(gm().gameStates, c.after) << gameStatesName(c.before);
  }
}

TEST_F(GameManagerTest, ReadyComesATenthOfASecondAfterTheCameraArrives) {
  build();
  gm().ReadyTo_shoot();
  frames(5);  // 0.083 s
  EXPECT_EQ(gm().gameStates, GameStates::Loading);
  gm().Shoot();  // a release in that gap starts nothing
  EXPECT_EQ(gm().gameStates, GameStates::Loading);
  // Seven frames in all are 0.117 s, just past the tenth of a second.
  frames(2);
  EXPECT_EQ(gm().gameStates, GameStates::Ready);
}

TEST_F(GameManagerTest, EveryAcceptedThrowShowsTheRestartButtonOneSecondLater) {
  // An empty bar is included because the button must not depend on the strength of the throw. It
  // is checked at 55 frames (0.92 s) and again at 65 (1.08 s), either side of the one-second
  // delay.
  for (float fill : {0.0f, 0.5f, 1.0f}) {
    build();
    image("shootBar/filler")->setFillAmount(fill);
    gm().gameStates = GameStates::Ready;
    gm().Shoot();
    EXPECT_TRUE(active("ui_Gameplay"));
    EXPECT_FALSE(active("ui_MainMenu"));
    frames(55);
    EXPECT_FALSE(active("btn_Restart")) << fill;
    frames(10);
    EXPECT_TRUE(active("btn_Restart")) << fill;
  }
}

TEST_F(GameManagerTest, TheFirstEndOfARunWins) {
  build();
  gm().gameStates = GameStates::Running;
  gm().LevelComplete();
  gm().LevelFailed();
  EXPECT_EQ(gm().gameStates, GameStates::LevelComplete);
  // Seventy frames are 1.17 s, long enough for a failure panel to have opened too if the second
  // call had got through. The missing leaderboard line shows that it submitted nothing either.
  frames(70);
  EXPECT_TRUE(active("levelComplete"));
  EXPECT_FALSE(activeSelf("levelFailed"));
  EXPECT_EQ(logCount("value to leaderboard:0"), 0);
}

// The meters are cut, not rounded: 123.9 is submitted as 123. The second call finds the run
// already failed, so the count stays at one.
TEST_F(GameManagerTest, AFailureSubmitsTheWholeMetersOnce) {
  build();
  gm().gameStates = GameStates::Running;
  score().meterScore = 123.9f;
  gm().LevelFailed();
  gm().LevelFailed();
  EXPECT_EQ(gm().gameStates, GameStates::LevelFailed);
  EXPECT_EQ(logCount("value to leaderboard:123"), 1);
  EXPECT_FALSE(active("ui_Gameplay"));
  frames(55);
  EXPECT_FALSE(active("levelFailed"));
  frames(10);
  EXPECT_TRUE(active("levelFailed"));
}

TEST_F(GameManagerTest, ARevivedRunFailsAgainWithoutASecondReviveOffer) {
  build();
  gm().gameStates = GameStates::Running;
  gm().LevelFailed();
  frames(65);
  // What the revive reward does: the flag, then the run controller puts the ball back.
  GameManager::isAdSeen = true;
  ui().Revive();
  gm().gameStates = GameStates::Running;
  EXPECT_TRUE(active("ui_Gameplay"));
  EXPECT_FALSE(active("levelFailed"));
  // With the button already on, the check at the end proves that the second failure hides it, not
  // merely that nothing showed it.
  at("btn_Revive")->setActive(true);  // as if it had been offered the first time
  gm().LevelFailed();
  frames(65);
  // Each failure submits its own score, here 0 meters both times.
  EXPECT_EQ(logCount("value to leaderboard:0"), 2);
  EXPECT_TRUE(active("levelFailed"));
  EXPECT_FALSE(activeSelf("btn_Revive"));
}

// A run's writes wait in memory while it is Running and reach the store however it leaves
// that state: failed, completed, or the ball store opened mid-flight by its bound operation.
// A revived run holds them again.
TEST_F(GameManagerTest, ARunsWritesWaitWhileRunningAndReachTheStoreHoweverItLeaves) {
  struct Case {
    const char* way;
    void (*leave)(GameManager&, Ui_Manager&);
  };
  const Case cases[] = {
      {"failed", [](GameManager& gm, Ui_Manager&) { gm.LevelFailed(); }},
      {"completed", [](GameManager& gm, Ui_Manager&) { gm.LevelComplete(); }},
      {"ball store opened", [](GameManager&, Ui_Manager& ui) { ui.OnSkinStore(); }},
  };
  // The amount grows across the cases, 10, 20, 30, so each write differs from what the previous
  // case left in the store and a write that leaked early would show.
  int coins = 0;
  for (const Case& c : cases) {
    build();
    gm().gameStates = GameStates::Ready;
    gm().Shoot();
    // PlayerPrefs::SetInt goes through the layer that holds writes back, while store() reads what
    // has really been saved. Comparing the two shows whether a write is still waiting.
    const int saved = PlayerPrefs::store().getInt("coins");
    PlayerPrefs::SetInt("coins", coins += 10);
    EXPECT_EQ(PlayerPrefs::store().getInt("coins"), saved) << c.way;
    c.leave(gm(), ui());
    EXPECT_NE(gm().gameStates, GameStates::Running) << c.way;
    EXPECT_EQ(PlayerPrefs::store().getInt("coins"), coins) << c.way;
  }
  // The store holds 30 here. The revived run's 40 must stay out of it until LevelFailed ends the
  // run again.
  gm().setState(GameStates::Running);  // the revive
  PlayerPrefs::SetInt("coins", coins + 10);
  EXPECT_EQ(PlayerPrefs::store().getInt("coins"), coins);
  gm().LevelFailed();
  EXPECT_EQ(PlayerPrefs::store().getInt("coins"), coins + 10);
}

TEST_F(GameManagerTest, AReloadClearsTheReviveFlag) {
  build();
  GameManager::isAdSeen = true;
  rt.loadScene(0);
  // The scene is swapped at the end of the first frame, so the second is the first one the
  // reloaded scene runs.
  frames(2);
  EXPECT_FALSE(GameManager::isAdSeen);
  EXPECT_EQ(gm().gameStates, GameStates::Loading);
}

TEST(GameStatesNames, RoundTripAndRejectOthers) {
  for (int i = 0; i <= 4; ++i) {
    auto s = static_cast<GameStates>(i);
    EXPECT_EQ(gameStatesFromName(gameStatesName(s)), s);
  }
  EXPECT_EQ(gameStatesName(GameStates::LevelFailed), "LevelFailed");
  // Names are matched with their case: Loading is a state, loading is not.
  EXPECT_FALSE(gameStatesFromName("loading").has_value());
}

}  // namespace
