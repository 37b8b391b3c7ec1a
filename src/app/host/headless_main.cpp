#include "app/host/headless_main.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/host/command_line.h"
#include "app/host/host.h"
#include "app/host/script_file.h"

namespace app {
namespace {

constexpr int kUsageError = 2;

struct CommandLine {
  std::string script;
  std::optional<std::string> prefsPath;
  HostOptions host;
};

void usage(bool hasFiles) {
  std::cerr << "usage: skyfling --headless --script FILE" << (hasFiles ? " [--prefs PATH]" : "")
            << " [--seed N] [--screen WxH]\n"
               "                [--board URL]\n"
               "  FILE is a script of JSON lines; - reads it from standard input.\n"
               "  URL is the online leaderboard (http://host:port); without it, the saved one.\n";
  if (!hasFiles) std::cerr << "  This build keeps saved progress in memory only.\n";
}

std::optional<CommandLine> parse(int argc, char** argv, bool hasFiles) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--headless") continue;
    if (arg == "--script" && hasValue) {
      cl.script = argv[++i];
    } else if (arg == "--prefs" && hasValue && hasFiles) {
      cl.prefsPath = argv[++i];
    } else if (arg == "--board" && hasValue) {
      cl.host.boardAddress = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      if (!parseNumber(std::string_view(argv[++i]), cl.host.seed)) return std::nullopt;
    } else if (arg == "--screen" && hasValue) {
      if (!parseSize(argv[++i], cl.host.screenWidth, cl.host.screenHeight)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (cl.script.empty()) return std::nullopt;
  return cl;
}

}  // namespace

int headlessMain(int argc, char** argv, OpenSaveFiles openFiles) {
  std::optional<CommandLine> cl = parse(argc, argv, openFiles != nullptr);
  if (!cl) {
    usage(openFiles != nullptr);
    return kUsageError;
  }
  std::ifstream file;
  if (cl->script != "-") {
    if (std::string error = openScript(cl->script, file); !error.empty()) {
      std::cerr << "skyfling: " << error << "\n";
      return kUsageError;
    }
  }
  if (openFiles && !openFiles(cl->prefsPath.value_or(""), cl->host, std::cerr)) return 1;
  Host host(std::move(cl->host));
  return host.runScript(cl->script == "-" ? std::cin : file);
}

}  // namespace app
