#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/prefs/store.h"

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

}  // namespace

std::string defaultStorePath() {
  // A relative XDG_DATA_HOME is invalid and must be ignored, or the file would follow the
  // working folder around.
  std::string dataHome = envOrEmpty("XDG_DATA_HOME");
  if (dataHome.empty() || dataHome.front() != '/') dataHome = homeFolder() + "/.local/share";
  return dataHome + "/skyfling/prefs.sqlite";
}

}  // namespace prefs
