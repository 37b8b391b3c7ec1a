// skyfling: the game. Without --headless it opens the window (app/window/window_app.h lists its
// options); with it, a script plays the real game with no window (app/host/headless_main.h).

#include <iostream>
#include <string_view>

#include "app/host/headless_main.h"
#include "app/host/store_file.h"
#include "app/host/usage.h"
#include "app/open_window.h"
#include "app/replay/replay_main.h"
#include "platform/prefs/store.h"
#include "skyfling_release.h"

namespace {

bool asksFor(int argc, char** argv, std::string_view option) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == option) return true;
  return false;
}

bool openDesktopFiles(const std::string& path, app::HostOptions& host, std::ostream& err) {
  return app::openSaveFiles(path.empty() ? prefs::defaultStorePath() : path, host, err);
}

}  // namespace

int main(int argc, char** argv) {
  // Asked anywhere on the line, as other programs take them; nothing else is started.
  if (asksFor(argc, argv, "--help") || asksFor(argc, argv, "-h")) {
    app::printUsage(std::cout);
    return 0;
  }
  if (asksFor(argc, argv, "--version")) {
    std::cout << "skyfling " << skyfling::kVersion << "\n";
    return 0;
  }
  if (!asksFor(argc, argv, "--headless")) return app::openWindow(argc, argv);
  if (replay::asksForReplay(argc, argv)) return replay::replayMain(argc, argv);
  return app::headlessMain(argc, argv, openDesktopFiles);
}
