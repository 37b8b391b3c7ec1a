#pragma once
// Opening a script file for the host or the window: a path that cannot be read as a script (a
// folder, a missing or unreadable file) is refused up front with the reason. Its lines are read
// with a bound, so an endless one (/dev/zero) cannot take the memory.

#include <cstddef>
#include <fstream>
#include <istream>
#include <string>

namespace app {

// Opens `path` into `file`; empty on success, otherwise why it cannot be read, for the player.
std::string openScript(const std::string& path, std::ifstream& file);

// The longest line a script may hold; the host refuses a longer one, naming its number.
inline constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

// The next line of the script, without its newline; false at the end (or when reading fails:
// then the stream is bad()). A line longer than kMaxScriptLineBytes comes back cut at one byte
// more than that, and nothing more of it is read.
bool readScriptLine(std::istream& script, std::string& line);

}  // namespace app
