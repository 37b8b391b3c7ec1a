/*
 * Lends replay code the release's version constant, so both name the same version.
 */
#include "app/replay/game_version.h"

#include "skyfling_release.h"

namespace replay {

std::string_view gameVersion() { return skyfling::kVersion; }

}  // namespace replay
