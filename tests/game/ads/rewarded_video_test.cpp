// The rewarded-video rewards: which reward a result pays, and only for a finished video.

#include <string>
#include <vector>

#include "game/ads/reward_names.h"
#include "game/progress/score_manager.h"
#include "game/ui/ui_manager.h"
#include "ads_fixture.h"

namespace ads_test {
namespace {

using services::AdResult;
using Lines = std::vector<std::string>;

class RewardedVideoTest : public AdsFixture {
 protected:
  void SetUp() override {
    buildWithMenus();
    takeLog();
  }
  // Asks for `reward` with the placement video ready, then ends the video with `result`.
  void watch(std::string_view reward, AdResult result) {
    placementReady(names.rewardedVideoPlacement);
    _RewardedVideo::instance->_ShowRewardedVideo(std::string(reward));
    ASSERT_EQ(showing(), "placement rewardedVideo");
    finish(result);
  }
  ScoreManager& score() { return *ScoreManager::instance; }
};

TEST_F(RewardedVideoTest, AFinishedGemVideoPays150GemsAtOnceAndCountsThemUpOnePerFrame) {
  int before = score().gems;
  watch(reward_names::gems, AdResult::Finished);
  EXPECT_EQ(takeLog(), (Lines{"gems  ad complete", "gems  ad complete"}));
  EXPECT_EQ(score().gems, before + 150);
  EXPECT_EQ(score().shownGems(), before + 1);  // the frame the result arrives in counts the first
  frames(148);
  EXPECT_EQ(score().shownGems(), before + 149);
  frames(1);
  EXPECT_EQ(score().shownGems(), before + 150);
  frames(5);
  EXPECT_EQ(score().shownGems(), before + 150);
  EXPECT_EQ(score().gems, before + 150);
}

TEST_F(RewardedVideoTest, ASkippedGemVideoPaysNothing) {
  int before = score().gems;
  watch(reward_names::gems, AdResult::Skipped);
  frames(200);
  EXPECT_EQ(takeLog(), (Lines{"gems  ad skip", "gems  ad skip "}));
  EXPECT_EQ(score().gems, before);
}

TEST_F(RewardedVideoTest, DoubleCoinsPaysTheRunsCoinsAgainAndHidesTheOffer) {
  score().CoinUpdate(10);
  score().CoinUpdate(10);
  int coins = score().coins;
  int runCoins = score().currentCoins;
  ASSERT_GT(runCoins, 0);
  engine::GameObject* offer = rt.findPath("ui_diaLOg/levelFailed/btn_FreeCoin");
  ASSERT_NE(offer, nullptr);
  offer->setActive(true);
  watch(reward_names::doublecoins, AdResult::Finished);
  EXPECT_EQ(score().coins, coins + runCoins);
  EXPECT_FALSE(offer->activeSelf());
  // Skipped: nothing, not even a message.
  score().CoinUpdate(10);
  coins = score().coins;
  offer->setActive(true);
  watch(reward_names::doublecoins, AdResult::Skipped);
  EXPECT_EQ(score().coins, coins);
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(RewardedVideoTest, DoubleGemsPaysTheRunsGems) {
  int before = score().gems;
  watch(reward_names::doublegems, AdResult::Finished);  // a run without gems adds nothing
  EXPECT_EQ(score().gems, before);
  score().GemUpdate(7);
  watch(reward_names::doublegems, AdResult::Finished);
  EXPECT_EQ(score().gems, before + 14);
}

TEST_F(RewardedVideoTest, AnUnknownRewardOrAResultBeforeAnyRequestPaysNothing) {
  int gems = score().gems, coins = score().coins;
  _RewardedVideo::instance->GiveReward(true);  // nothing asked for yet
  _RewardedVideo::instance->GiveReward(false);
  watch("jackpot", AdResult::Finished);
  frames(200);
  EXPECT_EQ(score().gems, gems);
  EXPECT_EQ(score().coins, coins);
  EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(RewardedVideoTest, TheLastRequestDecidesTheReward) {
  int gems = score().gems;
  placementReady(names.rewardedVideoPlacement);
  _RewardedVideo::instance->_ShowRewardedVideo(std::string(reward_names::doublecoins));
  // A second button pressed before the first video's result: nothing more shows, but the name
  // now pending is the second one.
  _RewardedVideo::instance->_ShowRewardedVideo(std::string(reward_names::gems));
  finish(AdResult::Finished);
  frames(200);
  EXPECT_EQ(score().gems, gems + 150);
}

TEST_F(RewardedVideoTest, WithNoVideoReadyTheRequestDoesNothing) {
  int gems = score().gems;
  _RewardedVideo::instance->_ShowRewardedVideo(std::string(reward_names::gems));
  EXPECT_EQ(showing(), "nothing");
  frames(200);
  EXPECT_EQ(score().gems, gems);
  EXPECT_EQ(takeLog(), Lines{});
}

}  // namespace
}  // namespace ads_test
