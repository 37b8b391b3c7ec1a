#pragma once
// The game's version as a run's record names it. A record replays only on the game that made
// it: any change to what the game does can change where a run ends.

#include <string_view>

namespace replay {

std::string_view gameVersion();

}  // namespace replay
