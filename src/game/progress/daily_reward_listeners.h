#pragma once
// Listeners of the daily calendar's claims: each adds every claimed amount to the running total
// "MY_REWARD_KEY" and saves the store at once. The two classes behave the same; a scene may
// carry either or both (each then adds the amount).

#include <cstdint>

#include "game/state/game_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

class RewardCalendar;

class DailyRewardListener : public engine::Behaviour {
 public:
  // Subscribes to the shared calendar's claims.
  void OnEnable() override;
  // Leaves the calendar it subscribed to.
  void OnDisable() override;
  // Logs the day's unit and amount, adds the amount to "MY_REWARD_KEY" and saves.
  void OnClaimPrizeDailyRewards(std::int32_t day);

 private:
  engine::Ref<RewardCalendar> calendar_;
  GameEvent<std::int32_t>::Id subscription_ = 0;
};

class PlayerDailyReward : public DailyRewardListener {};
class IntegrationDailyRewards : public DailyRewardListener {};
