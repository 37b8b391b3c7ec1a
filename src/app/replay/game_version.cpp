#include "app/replay/game_version.h"

namespace replay {

std::string_view gameVersion() { return "0.1.0"; }

}  // namespace replay
