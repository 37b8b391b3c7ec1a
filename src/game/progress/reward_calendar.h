#pragma once
// RewardCalendar: the daily reward. Day 1 can be claimed at once; each further day becomes
// claimable 24 hours after the previous claim; a gap of 48 hours or more, or claiming the last
// day, starts again at day 1. A claim pays the day's amount as coins and is saved at once.
// The saved claim time and day come back from the store untrusted: text that does not parse
// counts as a claim made now (and now is saved), a day outside the list as no day claimed; each
// is reported once, and neither pays a reward, crashes or locks the calendar.

#include <cstdint>
#include <string>
#include <vector>

#include "game/progress/daily_rewards_core.h"
#include "game/progress/reward.h"
#include "game/state/game_event.h"
#include "platform/services/datetime.h"
#include "platform/services/time_span.h"

class RewardCalendar : public DailyRewardsCore<RewardCalendar> {
 public:
  static constexpr const char* singletonName = "RewardCalendar";

  std::vector<Reward> rewards;  // day n is entry n - 1 (scene)
  services::DateTime lastRewardTime;  // the last claim, as read back from the store
  std::int32_t availableReward = 0;  // the day claimable now; 0: none
  std::int32_t lastReward = 0;  // the day claimed last; 0 before the first or after a restart
  bool keepOpen = true;  // the window opens at start even with nothing to claim, and stays open
  GameEvent<std::int32_t> onClaimPrize;  // the claimed day; raised before anything is stored
  services::TimeSpan debugTime;  // added to the clock everywhere; moved by the test buttons only

  // Reads the clock, the saved test offset and the claim state, then raises onInitialize.
  void Start() override;

  // Claims the available day: listeners first, then the day, its coins, the time and the test
  // offset are saved. With nothing claimable only an error line is written. Recomputes after.
  void ClaimPrize();
  // Recomputes availableReward and lastReward from the store and the clock.
  void CheckRewards();
  // Entry day - 1 of rewards; an empty reward for a day outside the list.
  Reward GetReward(std::int32_t day) const;
  // Time until the next day becomes claimable: lastRewardTime + 24 h - (now + debugTime).
  services::TimeSpan GetTimeDifference() const;
  // Forgets the saved claim ("LastReward", "LastRewardTime", "DebugTime").
  void Reset();
  // "HH:mm:ss" of the span's hours (whole days dropped), minutes and seconds.
  static std::string GetFormattedTime(services::TimeSpan span);
  // The application went to the background (true) or came back (false): coming back reads the
  // device clock again; both recompute the claim state.
  void OnApplicationPause(bool pauseStatus);

 private:
  // The claim moment as every comparison sees it.
  services::DateTime Now() const { return now + debugTime; }
  // "LastReward" within 0..number of days; 0 for a day outside them.
  std::int32_t ReadLastReward();
  // A day after a claim: the next day, or day 1 again after the last one.
  void OfferNextDay();
};
