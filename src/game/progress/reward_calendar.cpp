#include "game/progress/reward_calendar.h"

#include <cstdio>
#include <optional>
#include <limits>

#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "platform/prefs/store.h"
#include "platform/runtime/runtime.h"

namespace {
constexpr services::TimeSpan kOneDay = services::TimeSpan::fromTicks(services::TimeSpan::kTicksPerDay);

// Whole days between two claims, however far apart and in whichever direction.
std::uint64_t wholeDaysApart(services::TimeSpan elapsed) {
  std::int64_t t = elapsed.ticks();
  std::uint64_t magnitude = t < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(t) : static_cast<std::uint64_t>(t);
  return magnitude / static_cast<std::uint64_t>(services::TimeSpan::kTicksPerDay);
}

// Whole hours of a span as an int, for the saved test offset.
int wholeHours(services::TimeSpan span) {
  std::int64_t hours = span.ticks() / services::TimeSpan::kTicksPerHour;
  if (hours > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (hours < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(hours);
}

// A number with at least two digits, the sign in front.
std::string twoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, value < 0 ? "-%02d" : "%02d", value < 0 ? -value : value);
  return text;
}
}  // namespace

void RewardCalendar::Start() {
  if (!InitializeDate()) return;
  debugTime = services::TimeSpan::fromHours(PlayerPrefs::GetInt(prefs_keys::DebugTime, 0));
  CheckRewards();
  onInitialize.invoke(false, "");
}

void RewardCalendar::ClaimPrize() {
  engine::Log& log = runtime().log();
  bool claimable = availableReward >= 1 && availableReward <= static_cast<std::int32_t>(rewards.size());
  ScoreManager* score = ScoreManager::instance;
  if (claimable && !score) {
    // Nowhere to pay the coins: the claim waits instead of being spent for nothing.
    log.error("The reward cannot be paid without a score manager; the claim waits.");
  } else if (claimable) {
    // The day, its moment and its coins are saved together, or the claim waits: a claim half
    // saved would pay twice or not at all.
    Reward reward = GetReward(availableReward);
    prefs::Transaction claim;
    claim.setInt(prefs_keys::LastReward, availableReward)
        .setString(prefs_keys::LastRewardTime, services::formatRoundTrip(Now()))
        .setInt(prefs_keys::DebugTime, wholeHours(debugTime));
    if (score->CommitCoinChange(reward.reward, claim)) {
      onClaimPrize.invoke(availableReward);
      log.info(" Reward [" + reward.text() + "] Claimed!");
    } else {
      log.error("The reward cannot be saved right now; the claim waits.");
    }
  } else if (availableReward == 0) {
    log.error("Error! The player is trying to claim the same reward twice.");
  } else {
    log.error("Error! There is no reward for day " + std::to_string(availableReward) + ".");
  }
  CheckRewards();
}

void RewardCalendar::CheckRewards() {
  std::string lastClaim = PlayerPrefs::GetString(prefs_keys::LastRewardTime, "");
  lastReward = ReadLastReward();
  if (lastClaim.empty()) {
    availableReward = 1;
    return;
  }
  std::optional<services::DateTime> parsed = services::parseRoundTrip(lastClaim);
  if (!parsed) {
    // The claim time was edited or damaged. Offering a day for it would pay for the edit, and
    // locking the calendar would cost every later reward: the claim counts as made now, and
    // now is saved in its place, so the next day opens 24 hours from now.
    PlayerPrefs::store().warnOnce(prefs_keys::LastRewardTime,
                                  "is not a time the calendar wrote; the last claim counts as made now");
    parsed = Now();
    PlayerPrefs::SetString(prefs_keys::LastRewardTime, services::formatRoundTrip(*parsed));
  }
  lastRewardTime = *parsed;
  services::TimeSpan elapsed = Now() - lastRewardTime;
  runtime().log().info(" Last claim was " + std::to_string(elapsed.ticks() / services::TimeSpan::kTicksPerHour) +
                       " hours ago.");
  std::uint64_t days = wholeDaysApart(elapsed);
  if (days == 0) {
    availableReward = 0;
  } else if (days == 1) {
    OfferNextDay();
  } else {
    availableReward = 1;
    lastReward = 0;
    runtime().log().info(" Prize reset ");
  }
}

Reward RewardCalendar::GetReward(std::int32_t day) const {
  if (day < 1 || day > static_cast<std::int32_t>(rewards.size())) return {};
  return rewards[static_cast<std::size_t>(day - 1)];
}

services::TimeSpan RewardCalendar::GetTimeDifference() const { return (lastRewardTime + kOneDay) - Now(); }

void RewardCalendar::Reset() {
  PlayerPrefs::DeleteKey(prefs_keys::LastReward);
  PlayerPrefs::DeleteKey(prefs_keys::LastRewardTime);
  PlayerPrefs::DeleteKey(prefs_keys::DebugTime);
}

std::string RewardCalendar::GetFormattedTime(services::TimeSpan span) {
  return twoDigits(span.hours()) + ":" + twoDigits(span.minutes()) + ":" + twoDigits(span.seconds());
}

void RewardCalendar::OnApplicationPause(bool pauseStatus) {
  if (!pauseStatus) ReadDeviceClock();
  CheckRewards();
}

std::int32_t RewardCalendar::ReadLastReward() {
  // An edited day beyond the list would index past it: 0 (no day claimed) starts the round again.
  return PlayerPrefs::GetIndex(prefs_keys::LastReward, static_cast<int>(rewards.size()) + 1);
}

void RewardCalendar::OfferNextDay() {
  if (lastReward == static_cast<std::int32_t>(rewards.size())) {
    availableReward = 1;
    lastReward = 0;
    return;
  }
  availableReward = lastReward + 1;
  runtime().log().info(" Player can claim prize " + std::to_string(availableReward));
}
