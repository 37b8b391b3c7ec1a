#pragma once
// One day's reward of the daily calendar, filled in the scene.

#include <cstdint>
#include <string>

struct Reward {
  std::string unit;  // the name of what is given, shown in texts
  std::int32_t reward = 0;  // amount, paid as coins on claim
  std::string sprite;  // picture shown for the day

  // "100 coins": how the reward reads in the log.
  std::string text() const { return std::to_string(reward) + " " + unit; }
};
