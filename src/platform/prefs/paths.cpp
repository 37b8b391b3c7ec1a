#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/prefs/store.h"
#include "platform/prefs/user_folders.h"

namespace prefs {
namespace {

std::string envOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string homeFolder() {
  std::string home = envOrEmpty("HOME");
  if (!home.empty()) return home;
  // Services and some sandboxes start without HOME; the password database still knows it.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0]) {
    return entry->pw_dir;
  }
  return ".";
}

// A base folder from the environment; a relative one is invalid and must be ignored, or files
// would follow the working folder around.
std::string baseFolder(const char* variable, const char* fallbackUnderHome) {
  std::string folder = envOrEmpty(variable);
  if (folder.empty() || folder.front() != '/') folder = homeFolder() + fallbackUnderHome;
  return folder;
}

}  // namespace

std::string dataHome() { return baseFolder("XDG_DATA_HOME", "/.local/share"); }

std::string picturesFolder() {
  std::ifstream dirs(baseFolder("XDG_CONFIG_HOME", "/.config") + "/user-dirs.dirs");
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (!line.starts_with(kKey) || line.back() != '"') continue;
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    // The file writes paths as "$HOME/Pictures" or as absolute ones.
    if (value.starts_with("$HOME")) value = homeFolder() + value.substr(5);
    if (value.empty() || value.front() != '/' || value == homeFolder() || value == homeFolder() + "/") return "";
    return value;
  }
  return "";
}

std::string defaultStorePath() { return dataHome() + "/skyfling/prefs.sqlite"; }

}  // namespace prefs
