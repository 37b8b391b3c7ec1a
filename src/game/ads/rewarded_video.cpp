#include "game/ads/rewarded_video.h"

#include "game/ads/ads.h"
#include "game/ads/reward_names.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/progress/score_manager.h"
#include "platform/runtime/runtime.h"

_RewardedVideo* _RewardedVideo::instance = nullptr;

void _RewardedVideo::Start() { instance = this; }

void _RewardedVideo::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void _RewardedVideo::_ShowRewardedVideo(const std::string& RewardName) {
  Name = RewardName;
  if (_Ads* ads = _Ads::instance()) ads->_ShowRewardedVideoAd();
}

void _RewardedVideo::GiveReward(bool give) {
  if (Name.empty()) return;
  engine::Log& log = runtime().log();
  if (give) {
    if (Name == reward_names::gems) {
      log.info(Name + "  ad complete");
      log.info(Name + "  ad complete");
      if (ScoreManager::instance) ScoreManager::instance->GemVideoReward();
    } else if (Name == reward_names::doublecoins) {
      if (ScoreManager::instance) ScoreManager::instance->DoubleCoinsReward();
    } else if (Name == reward_names::doublegems) {
      // The run's gems paid again, as the score manager's own gem doubling pays them.
      if (ScoreManager::instance) ScoreManager::instance->DoubleGemReward();
    } else if (Name == reward_names::revive) {
      GameManager::isAdSeen = true;
      if (GameController::instance) GameController::instance->RevivePlayer();
    }
    return;
  }
  // Nothing is paid for a skipped video; only the gem reward says so.
  if (Name == reward_names::gems) {
    log.info(Name + "  ad skip");
    log.info(Name + "  ad skip ");
  }
}
