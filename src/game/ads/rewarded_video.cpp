#include "game/ads/rewarded_video.h"

#include "game/ads/ads.h"
#include "game/ads/reward_names.h"
#include "game/progress/score_manager.h"
#include "game/state/run_control.h"
#include "game/state/run_flow.h"
#include "platform/runtime/runtime.h"

void _RewardedVideo::Start() { claimInstance(); }

void _RewardedVideo::OnDestroy() {
  releaseInstance();
}

void _RewardedVideo::_ShowRewardedVideo(const std::string& RewardName) {
  Name = RewardName;
  if (_Ads* ads = _Ads::obtain()) ads->_ShowRewardedVideoAd();
}

void _RewardedVideo::GiveReward(bool give) {
  if (Name.empty()) return;
  engine::Log& log = runtime().log();
  if (give) {
    if (Name == reward_names::gems) {
      log.info(Name + "  ad complete");
      log.info(Name + "  ad complete");
      ScoreManager::call(&ScoreManager::GemVideoReward);
    } else if (Name == reward_names::doublecoins) {
      ScoreManager::call(&ScoreManager::DoubleCoinsReward);
    } else if (Name == reward_names::doublegems) {
      // The run's gems paid again, as the score manager's own gem doubling pays them.
      ScoreManager::call(&ScoreManager::DoubleGemReward);
    } else if (Name == reward_names::revive) {
      run_.flow().setReviveSeen();
      run_.control().RevivePlayer();
    }
    return;
  }
  // Nothing is paid for a skipped video; only the gem reward says so.
  if (Name == reward_names::gems) {
    log.info(Name + "  ad skip");
    log.info(Name + "  ad skip ");
  }
}
