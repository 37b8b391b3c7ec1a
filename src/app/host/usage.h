#pragma once
// What `skyfling --help` prints: both ways to start the game and every option, one line each.

#include <iosfwd>

namespace app {

void printUsage(std::ostream& out);

}  // namespace app
