/*
 * Chooses where screenshots go and builds a path there that no file holds yet, making the folder
 * on the way.
 */
#include "app/window/screenshot_place.h"

#include <filesystem>
#include <system_error>

#include "platform/prefs/user_folders.h"

namespace app {

std::string screenshotFolder() {
  std::string pictures = prefs::picturesFolder();
  return pictures.empty() ? prefs::dataHome() + "/skyfling/screenshots" : pictures + "/Skyfling";
}

std::string newScreenshotPath(const std::string& folder, std::time_t when) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // create_directories also returns false for a folder that was already there, so the folder
  // itself is checked instead of that result.
  if (!std::filesystem::is_directory(folder, error)) return "";
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "skyfling-%Y-%m-%d-%H%M%S", &local);
  for (int n = 1;; ++n) {
    std::filesystem::path path = std::filesystem::path(folder) / (stamp + (n == 1 ? "" : "-" + std::to_string(n)) + ".png");
    if (!std::filesystem::exists(path, error)) return path.string();
  }
}

}  // namespace app
