// The headless program: a run without --headless is the window's, and the window is a program of
// its own, "skyfling-window": beside this one in a build, in libexec/skyfling once installed.
// Keeping it apart spares every headless run the loading of tens of shared libraries (display,
// sound, GL) that it would never use.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/open_window.h"

namespace app {

int openWindow(int argc, char** argv) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::cerr << "skyfling: cannot find where this program is to start the window: " << error.message() << "\n";
    return 1;
  }
  std::filesystem::path window = self.parent_path() / "skyfling-window";
  if (!std::filesystem::exists(window, error))
    window = (self.parent_path() / SKYFLING_INSTALLED_WINDOW_DIR / "skyfling-window").lexically_normal();
  std::string path = window.string();
  std::vector<char*> args(argv, argv + argc);
  args.push_back(nullptr);
  args[0] = path.data();
  execv(path.c_str(), args.data());
  std::cerr << "skyfling: cannot start the window program " << path << ": " << std::strerror(errno) << "\n";
  return 1;
}

}  // namespace app
