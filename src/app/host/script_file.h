#pragma once
// Opening a script file for the host or the window: a path that cannot be read as a script (a
// folder, a missing or unreadable file) is refused up front with the reason.

#include <fstream>
#include <string>

namespace app {

// Opens `path` into `file`; empty on success, otherwise why it cannot be read, for the player.
std::string openScript(const std::string& path, std::ifstream& file);

}  // namespace app
