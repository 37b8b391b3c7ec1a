// Balances, their counters, the meters and the best distance, the bonus labels.

#include <gtest/gtest.h>

#include <climits>

#include "../fixtures/menus_fixture.h"
#include "game/state/announcements.h"

namespace {
using menus_test::MenusFixture;

// Runs the balances, distance and bonus displays in the menu scene that MenusFixture builds. A
// test that needs saved values writes them to PlayerPrefs before build(), because the balances are
// loaded there. It then changes the state through score() or ui() and reads back label texts,
// active flags and saved values.
class ScoreTest : public MenusFixture {};

TEST_F(ScoreTest, CountersShowTwoDigitsBelowTen) {
  struct Case {
    int balance;
    const char* shown;
  };
  const Case cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {1234, "1234"}, {-5, "-5"}};
  build();
  for (const Case& c : cases) {
    // Setting the fields directly bypasses the change methods, so only the formatting is tested: 7
    // is padded to "07", while -5 stays "-5".
    score().coins = c.balance;
    score().gems = c.balance;
    ui().CoinUpdate();
    ui().GemUpdate();
    EXPECT_EQ(text("coins/coin"), c.shown) << c.balance;
    EXPECT_EQ(text("Gems/gems"), c.shown) << c.balance;
  }
}

TEST_F(ScoreTest, EveryCoinChangeAddsTheBonusCountsOnceAndIsSavedAtOnce) {
  PlayerPrefs::SetInt("coins", 500);
  build();
  score().bonusOffset = 4;
  // The bonus is added even to a price: 500 - 100 + 4 = 404. currentCoins goes up by one for the
  // call, whatever the amount.
  score().CoinUpdate(-100);
  EXPECT_EQ(score().coins, 404);
  EXPECT_EQ(score().currentCoins, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 404);
  EXPECT_EQ(text("coins/coin"), "404");
}

TEST_F(ScoreTest, GemChangesAreSavedAndGainsCountForTheDoubling) {
  build();
  score().GemUpdate(30);
  score().GemUpdate(-10);
  EXPECT_EQ(score().gems, 20);
  EXPECT_EQ(PlayerPrefs::GetInt("gems"), 20);
  // Only gains are summed, so this is 30 and not the net 20. Doubling then gives 20 + 30 = 50 and
  // clears the sum.
  EXPECT_EQ(score().currentGems, 30);
  score().DoubleGemReward();
  EXPECT_EQ(score().gems, 50);
  EXPECT_EQ(score().currentGems, 0);
  score().DoubleGemReward();  // nothing left to double
  EXPECT_EQ(score().gems, 50);
}

TEST_F(ScoreTest, BalancesFromAnEditedStoreStopAtTheIntLimits) {
  PlayerPrefs::SetInt("coins", INT_MAX);
  PlayerPrefs::SetInt("gems", INT_MIN);
  std::vector<std::string> warnings;
  // The sink has to be in place before build(), which reads the saved balances and meets the
  // negative one.
  store->setWarningSink([&](const std::string& w) { warnings.push_back(w); });
  build();
  EXPECT_EQ(score().gems, 0);  // a negative balance is no balance
  // INT_MAX + 10 would overflow, so the sum is held at the limit. The gems reach INT_MIN exactly,
  // and the further -10 leaves them there.
  score().CoinUpdate(10);
  score().GemUpdate(INT_MIN);
  score().GemUpdate(-10);
  EXPECT_EQ(score().coins, INT_MAX);
  EXPECT_EQ(score().gems, INT_MIN);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"gems\" is negative (-2147483648)"), std::string::npos) << warnings[0];
}

TEST_F(ScoreTest, CoinDoublingPaysTheRunsChangesPlusTheBonus) {
  build();
  soundsPlayed();
  // Seven changes of zero raise currentCoins to 7 without a bonus, as bonusOffset is set only
  // afterwards. The payout is then 7 + 2 = 9.
  for (int i = 0; i < 7; ++i) score().CoinUpdate(0);
  score().bonusOffset = 2;
  int before = score().coins;
  at("btn_FreeCoin")->setActive(true);
  score().DoubleCoinsReward();
  EXPECT_EQ(score().coins - before, 9);
  EXPECT_EQ(score().currentCoins, 0);
  EXPECT_FALSE(activeSelf("btn_FreeCoin"));
  EXPECT_EQ(soundsPlayed(), std::vector<int>{3});
}

TEST_F(ScoreTest, TheBestDistanceIsKeptLive) {
  struct Case {
    int best;
    float meters;
    int savedBest;
    bool newRecord;
    const char* shown;
  };
  // A record needs one more whole meter: 37.9 counts as 37 and does not beat 37, while 38.0 does.
  const Case cases[] = {
      {37, 37.9f, 37, false, "37"},
      {37, 38.0f, 38, true, "38"},
      {0, 0.9f, 0, false, "0"},
      {0, 1.0f, 1, true, "1"},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("myhigh", c.best);
    build();
    score().meterScore = c.meters;
    announce::distanceChanged();
    score().KeepBestDistance();
    EXPECT_EQ(PlayerPrefs::GetInt("myhigh"), c.savedBest) << c.meters;
    EXPECT_EQ(activeSelf("newrecord"), c.newRecord) << c.meters;
    EXPECT_EQ(text("Points_text"), c.shown);
    EXPECT_EQ(text("Points_text2"), c.shown);
  }
}

TEST_F(ScoreTest, BonusLabels) {
  build();
  score().bonusOffset = 0;
  ui().BonusMarks();
  EXPECT_FALSE(activeSelf("bonusText"));

  // Switched on first, so that the check below shows BonusMarks() turning it off.
  ui().BonusTimeEnable(true);
  score().bonusOffset = 6;
  ui().BonusMarks();
  EXPECT_TRUE(activeSelf("bonusText"));
  EXPECT_FALSE(activeSelf("bonusTime"));
  EXPECT_EQ(text("bonusText"), "\"6X\"");

  ui().UpdateBonusTime(12);
  EXPECT_EQ(text("bonusTime/bonusTime"), "12s");
}

TEST_F(ScoreTest, TheDamageBarStaysWithinItsRange) {
  build();
  // Values outside 0 to 1 are clamped: 1.7 fills the bar and -3 empties it.
  for (auto [value, shown] : {std::pair{0.25f, 0.25f}, std::pair{1.7f, 1.0f}, std::pair{-3.0f, 0.0f}}) {
    ui().TrampolineBarUpdate(value);
    EXPECT_FLOAT_EQ(image("trampolineBar/filler")->fillAmount(), shown);
  }
}

// The gem video's reward is earned when the video ends: the 150 gems are the balance and saved at
// once, in one transaction; the counter counts them up, one a frame, as a display of it.
TEST_F(ScoreTest, TheGemVideoCreditsItsGemsWholeAndTheCounterCountsThemUp) {
  build();
  ui().GemVideoReward();
  EXPECT_EQ(score().gems, 150);
  EXPECT_EQ(PlayerPrefs::store().getInt("gems"), 150);
  EXPECT_EQ(score().currentGems, 150);
  EXPECT_EQ(text("Gems/gems"), "00");
  frames(1);
  EXPECT_EQ(text("Gems/gems"), "01");
  frames(149);
  EXPECT_EQ(text("Gems/gems"), "150");
  frames(5);
  EXPECT_EQ(text("Gems/gems"), "150");

  ui().GemVideoReward();
  ui().GemVideoReward();  // two count-ups side by side
  EXPECT_EQ(score().gems, 450);
  frames(160);
  EXPECT_EQ(text("Gems/gems"), "450");
}

// A restart 30 frames into the count-up kept 31 gems and lost 119 while they were paid a frame
// at a time: now the new scene starts from the whole reward.
TEST_F(ScoreTest, ARestartDuringTheGemCountUpKeepsTheWholeReward) {
  build();
  ui().GemVideoReward();
  frames(30);
  ui().OnRestart(true);
  frames(2);
  EXPECT_EQ(score().gems, 150);
  EXPECT_EQ(text("Gems/gems"), "150");
  EXPECT_EQ(PlayerPrefs::store().getInt("gems"), 150);
}

// Spending while the counter still counts up ends the count-up: the counter shows what is left.
TEST_F(ScoreTest, GemsSpentDuringTheCountUpLeaveTheCounterAtTheBalance) {
  build();
  ui().GemVideoReward();
  frames(10);
  ASSERT_TRUE(score().CommitGemChange(-140, prefs::Transaction().setInt("ball_ruby", 1)));
  frames(1);
  EXPECT_EQ(score().gems, 10);
  EXPECT_EQ(text("Gems/gems"), "10");
}

}  // namespace
