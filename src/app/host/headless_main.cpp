/*
 * Turns a command line into one Host run and an exit status. The arguments become a CommandLine,
 * whose HostOptions the parser fills in place; then the script is opened, then the save files, and
 * last the Host is built from those options and fed the script. A stage that fails ends the run
 * before the next one starts.
 */
#include "app/host/headless_main.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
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

// The build without files (the WebAssembly one under node) has no --help of its own.
void usage() {
  std::cerr << "usage: skyfling --headless --script FILE [--seed N] [--screen WxH] [--board URL]\n"
               "  FILE is a script of JSON lines; - reads it from standard input.\n"
               "  URL is the online leaderboard (http://host:port); without it, the saved one.\n"
               "  This build keeps saved progress in memory only.\n";
}

// The options, or nullopt with `error` naming the option (and its value) that is wrong.
std::optional<CommandLine> parse(int argc, char** argv, bool hasFiles, std::string& error) {
  CommandLine cl;
  SeenOptions seen;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--headless") continue;
    // Without files --prefs counts as not known, so it is refused below with a message of its own.
    const bool known = arg == "--script" || (arg == "--prefs" && hasFiles) || arg == "--board" || arg == "--seed" ||
                       arg == "--screen";
    if (!known) {
      error = arg == "--prefs" ? "--prefs is not available in this build" : "unknown option " + std::string(arg);
      return std::nullopt;
    }
    if (!seen.first(arg, error)) return std::nullopt;
    if (i + 1 >= argc) {
      error = needsValue(arg);
      return std::nullopt;
    }
    // Stepping i here uses up the value, so the loop's own step lands on the next option: in
    // `--seed 7 --script a`, i goes from 1 to 2 here, then to 3.
    std::string_view value = argv[++i];
    bool ok = true;
    if (arg == "--script") {
      ok = isPath(value);
      cl.script = value;
    } else if (arg == "--prefs") {
      ok = isPath(value);
      cl.prefsPath = std::string(value);
    } else if (arg == "--board") {
      ok = isBoardAddress(value);
      cl.host.boardAddress = std::string(value);
    } else if (arg == "--seed") {
      // The check for known options above leaves only --screen for the last branch; a new option
      // needs a branch before it.
      ok = parseNumber(value, cl.host.seed);
    } else {
      ok = parseSize(value, cl.host.screenWidth, cl.host.screenHeight);
    }
    if (!ok) {
      error = badValue(arg, value);
      return std::nullopt;
    }
  }
  if (cl.script.empty()) {
    error = "--script FILE is needed";
    return std::nullopt;
  }
  return cl;
}

}  // namespace

int headlessMain(int argc, char** argv, OpenSaveFiles openFiles) {
  std::string error;
  std::optional<CommandLine> cl = parse(argc, argv, openFiles != nullptr, error);
  if (!cl) {
    std::cerr << "skyfling: " << error << (openFiles ? " (skyfling --help lists the options)\n" : "\n");
    if (!openFiles) usage();
    return kUsageError;
  }
  // Declared outside the branch because the Host reads from it until the end.
  std::ifstream file;
  if (cl->script != "-") {
    if (std::string error = openScript(cl->script, file); !error.empty()) {
      std::cerr << "skyfling: " << error << "\n";
      return kUsageError;
    }
  }
  // Comes after the script check, so a script that cannot be opened leaves the saves unopened.
  if (openFiles && !openFiles(cl->prefsPath.value_or(""), cl->host, std::cerr)) return 1;
  Host host(std::move(cl->host));
  return host.runScript(cl->script == "-" ? std::cin : file);
}

}  // namespace app
