// skyfling: the game. Without --headless it opens the window (app/window/window_app.h lists its
// options); with it, a script plays the real game with no window:
//   skyfling --headless --script FILE [--prefs PATH] [--seed N] [--screen WxH] [--board URL]

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/host/command_line.h"
#include "app/host/host.h"
#include "app/host/script_file.h"
#include "app/open_window.h"
#include "platform/prefs/store.h"

namespace {

constexpr int kUsageError = 2;

struct CommandLine {
  std::string script;
  app::HostOptions host;
};

void usage() {
  std::cerr << "usage: skyfling --headless --script FILE [--prefs PATH] [--seed N] [--screen WxH]\n"
               "                [--board URL]\n"
               "  FILE is a script of JSON lines; - reads it from standard input.\n"
               "  URL is the online leaderboard (http://host:port); without it, the saved one.\n";
}

bool asksForHeadless(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--headless") return true;
  return false;
}

std::optional<CommandLine> parse(int argc, char** argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--headless") continue;
    if (arg == "--script" && hasValue) {
      cl.script = argv[++i];
    } else if (arg == "--prefs" && hasValue) {
      cl.host.prefsPath = argv[++i];
    } else if (arg == "--board" && hasValue) {
      cl.host.boardAddress = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      if (!app::parseNumber(std::string_view(argv[++i]), cl.host.seed)) return std::nullopt;
    } else if (arg == "--screen" && hasValue) {
      if (!app::parseSize(argv[++i], cl.host.screenWidth, cl.host.screenHeight)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace

int main(int argc, char** argv) {
  if (!asksForHeadless(argc, argv)) return app::openWindow(argc, argv);
  std::optional<CommandLine> cl = parse(argc, argv);
  if (!cl) {
    usage();
    return kUsageError;
  }
  if (cl->script.empty()) {
    usage();
    return kUsageError;
  }
  if (!cl->host.prefsPath) cl->host.prefsPath = prefs::defaultStorePath();

  std::ifstream file;
  if (cl->script != "-") {
    if (std::string error = app::openScript(cl->script, file); !error.empty()) {
      std::cerr << "skyfling: " << error << "\n";
      return kUsageError;
    }
  }
  app::Host host(cl->host);
  return host.runScript(cl->script == "-" ? std::cin : file);
}
