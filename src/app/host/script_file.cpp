#include "app/host/script_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace app {

std::string openScript(const std::string& path, std::ifstream& file) {
  // A folder opens like a file here and then reads as an empty script.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return "cannot read the script " + path + ": it is a folder";
  errno = 0;
  file.open(path);
  if (!file) return "cannot read the script " + path + (errno ? ": " + std::string(std::strerror(errno)) : "");
  return {};
}

bool readScriptLine(std::istream& script, std::string& line) {
  line.clear();
  const std::istream::sentry ready(script, true);
  if (!ready) return false;
  std::streambuf& in = *script.rdbuf();
  try {
    for (;;) {
      const int c = in.sbumpc();
      if (c == std::char_traits<char>::eof()) {
        script.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
        return !line.empty();
      }
      if (c == '\n') return true;
      line.push_back(static_cast<char>(c));
      if (line.size() > kMaxScriptLineBytes) return true;
    }
  } catch (...) {
    // A file that fails mid-read (an I/O error) throws from its buffer, as std::getline knows.
    script.setstate(std::ios::badbit);
    return false;
  }
}

}  // namespace app
