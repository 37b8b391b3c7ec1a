#pragma once
// The rewards a rewarded video can pay, by the name its button passes to
// _RewardedVideo::_ShowRewardedVideo. The scene binds the buttons with these names; the reward
// step knows exactly these four.

#include <string_view>

namespace reward_names {

inline constexpr std::string_view revive = "revive";            // the failed run goes on
inline constexpr std::string_view doublecoins = "doublecoins";  // the run's coins paid again
inline constexpr std::string_view doublegems = "doublegems";    // the run's gems paid again
inline constexpr std::string_view gems = "gems";                // 150 gems, one per frame

}  // namespace reward_names
