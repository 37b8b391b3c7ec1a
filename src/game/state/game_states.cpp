/*
 * Converts run states to names and back through one table indexed by state value.
 */
#include "game/state/game_states.h"

#include <array>

namespace {
// Order must follow GameStates: index 3 is LevelComplete.
constexpr std::array<std::string_view, 5> kNames = {"Loading", "Ready", "Running", "LevelComplete",
                                                    "LevelFailed"};
}

std::string_view gameStatesName(GameStates state) {
  // A negative value becomes a huge index, giving an empty name.
  auto i = static_cast<std::size_t>(state);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<GameStates> gameStatesFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<GameStates>(i);
  return std::nullopt;
}
