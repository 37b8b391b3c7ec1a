#pragma once
// How one day of the calendar shows in the window.

#include <cstdint>

enum class RewardDayState : std::int32_t {
  UNCLAIMED_AVAILABLE = 0,  // the day that can be claimed now
  UNCLAIMED_UNAVAILABLE = 1,  // a day still to come
  CLAIMED = 2,  // a day already claimed in the current round
};
