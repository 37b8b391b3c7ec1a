#pragma once
// The game's version as a run's record names it: the release (project(VERSION), what --version
// prints). A record replays only on the game that made it, so a release that changes what the
// game does, anything from a bounce to a menu's layout, takes a new version.

#include <string_view>

namespace replay {

std::string_view gameVersion();

}  // namespace replay
