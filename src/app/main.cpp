// skyfling: the game. Without --headless it opens the window (app/window/window_app.h lists its
// options); with it, a script plays the real game with no window (app/host/headless_main.h).

#include <string_view>

#include "app/host/headless_main.h"
#include "app/host/store_file.h"
#include "app/open_window.h"
#include "platform/prefs/store.h"

namespace {

bool asksForHeadless(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--headless") return true;
  return false;
}

void openDesktopFiles(const std::string& path, app::HostOptions& host, std::ostream& err) {
  app::openSaveFiles(path.empty() ? prefs::defaultStorePath() : path, host, err);
}

}  // namespace

int main(int argc, char** argv) {
  if (!asksForHeadless(argc, argv)) return app::openWindow(argc, argv);
  return app::headlessMain(argc, argv, openDesktopFiles);
}
