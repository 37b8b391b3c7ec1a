#pragma once
// RewardDayView: one day of the calendar in its window: the day number, the reward and its
// picture, and a background that tells claimed and claimable days from days still to come.

#include <cstdint>

#include "game/progress/reward.h"
#include "game/progress/reward_day_state.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"

namespace controls {
class Image;
class Text;
}  // namespace controls

class RewardDayView : public engine::Behaviour {
 public:
  bool showRewardName = false;  // the unit follows the amount (scene)
  engine::Ref<controls::Text> textDay;  // "Day 3"
  engine::Ref<controls::Text> textReward;  // the amount, the unit, or both
  engine::Ref<controls::Image> imageRewardBackground;  // coloured by the state
  engine::Ref<controls::Image> imageReward;  // the day's picture
  engine::Color colorClaim{1, 1, 1, 1};  // background of claimable and claimed days (scene)
  engine::Color colorUnclaimed{1, 1, 1, 1};  // the reward image's own colour, taken by Initialize
  std::int32_t day = 0;
  Reward reward;
  RewardDayState state = RewardDayState::UNCLAIMED_UNAVAILABLE;

  // Right after the entry is made: takes the reward image's colour for the days still to come,
  // then writes the day's texts and picture. (The window is hidden then, so the entry's own
  // creation hook would come too late.)
  void Initialize();
  // Colours the background by the state.
  void Refresh();
};
