#pragma once
// The state of the current run; every subsystem reads it to decide whether its work applies.

#include <cstdint>
#include <optional>
#include <string_view>

enum class GameStates : std::int32_t {
  Loading = 0,        // start-up, pre-menu, camera intro, ball store open: no throw accepted
  Ready = 1,          // the main menu with the shoot bar is up: a release may start a run
  Running = 2,        // the ball is being thrown or is in flight (tutorial pauses included)
  LevelComplete = 3,  // the ball reached the destination
  LevelFailed = 4,    // the ball was lost
};

// The state's name as the enumeration spells it ("Loading"); scripts and logs use it.
std::string_view gameStatesName(GameStates state);
// The state of that exact name, or nothing.
std::optional<GameStates> gameStatesFromName(std::string_view name);
