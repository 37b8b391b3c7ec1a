/*
 * Adds claimed calendar rewards to a saved total: OnEnable hooks the claim event, and each claim
 * then runs OnClaimPrizeDailyRewards until OnDisable unhooks it.
 */
#include "game/progress/daily_reward_listeners.h"

#include <string>

#include "game/progress/reward_calendar.h"
#include "game/progress/saturating.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "platform/runtime/runtime.h"

void DailyRewardListener::OnEnable() {
  calendar_ = RewardCalendar::obtain();
  if (!calendar_) return;
  // The lambda captures this, so the subscription must not outlive the listener; the stored id
  // lets OnDisable remove exactly this handler.
  subscription_ = calendar_->onClaimPrize.add([this](std::int32_t day) { OnClaimPrizeDailyRewards(day); });
}

void DailyRewardListener::OnDisable() {
  if (calendar_) calendar_->onClaimPrize.remove(subscription_);
  calendar_ = nullptr;
  subscription_ = 0;
}

void DailyRewardListener::OnClaimPrizeDailyRewards(std::int32_t day) {
  RewardCalendar* calendar = RewardCalendar::obtain();
  if (!calendar) return;
  Reward reward = calendar->GetReward(day);
  runtime().log().info(reward.unit);
  runtime().log().info(std::to_string(reward.reward));
  int total = PlayerPrefs::GetCount(prefs_keys::MY_REWARD_KEY);
  PlayerPrefs::SetInt(prefs_keys::MY_REWARD_KEY, addSaturating(total, reward.reward));
  PlayerPrefs::Save();
}
