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

}  // namespace app
