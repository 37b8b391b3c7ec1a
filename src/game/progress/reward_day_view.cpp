/*
 * Fills one day's entry from its day and reward, then colours its background by state. Initialize
 * must run before Refresh, because it takes the colour for unavailable days from the reward image.
 */
#include "game/progress/reward_day_view.h"

#include <string>

#include "platform/controls/image.h"
#include "platform/controls/text.h"

void RewardDayView::Initialize() {
  if (imageReward) colorUnclaimed = imageReward->color;
  if (textDay) textDay->text = "Day " + std::to_string(day);
  if (textReward) {
    std::string amount = std::to_string(reward.reward);
    // An amount below 1 shows the unit alone, whatever showRewardName says.
    if (reward.reward < 1) textReward->text = reward.unit;
    else if (showRewardName) textReward->text = amount + " " + reward.unit;
    else textReward->text = amount;
  }
  if (imageReward) imageReward->sprite = reward.sprite;
}

void RewardDayView::Refresh() {
  if (!imageRewardBackground) return;
  bool lit = state == RewardDayState::UNCLAIMED_AVAILABLE || state == RewardDayState::CLAIMED;
  imageRewardBackground->color = lit ? colorClaim : colorUnclaimed;
}
