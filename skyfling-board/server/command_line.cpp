/*
 * Turns the program's arguments into a CommandLine in one pass from left to right. Flags without a
 * value are set and skipped at once; other names are checked against a list, paired with the next
 * argument and stored by a chain of branches. The first wrong argument ends the pass with its
 * reason in `error`. Options that aren't given keep the defaults of CommandLine and ServerOptions.
 */
#include "server/command_line.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "server/option_values.h"

namespace board {

// The extern declaration in the header gives this const pointer external linkage; without it, it
// would be private to this file.
const char* const kUsage =
    "usage: skyfling-board [--bind ADDRESS] [--port N] [--db FILE | --redis HOST:PORT [--redis-password-file FILE]]\n"
    "                      [--player-limit N] [--address-limit N] [--new-player-limit N]\n"
    "                      [--cors-origin ORIGIN] [--trust-forwarded-for] [--threads N]\n"
    "                      [--connections-per-address N] [--timeout-ms N] [--request-ms N]\n"
    "                      [--top-cache-ms N] [--access-log] [--help] [--version]\n";

// A repeated option overwrites its earlier value. `error` is written only on failure.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Parsing goes on after this flag, so a wrong argument behind it still fails the whole line.
    if (arg == "--help" || arg == "-h") {
      cl.help = true;
      continue;
    }
    if (arg == "--version") {
      cl.version = true;
      continue;
    }
    if (arg == "--trust-forwarded-for") {
      cl.server.trustForwardedFor = true;
      continue;
    }
    if (arg == "--access-log") {
      cl.server.accessLog = true;
      continue;
    }
    // A name added here needs its own branch below, or the final else will take it for
    // --top-cache-ms.
    constexpr std::string_view kValued[] = {"--bind", "--port", "--db", "--redis", "--redis-password-file",
                                            "--player-limit", "--address-limit", "--new-player-limit",
                                            "--cors-origin", "--threads", "--connections-per-address",
                                            "--timeout-ms", "--request-ms", "--top-cache-ms"};
    if (std::find(std::begin(kValued), std::end(kValued), arg) == std::end(kValued)) {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    // Checked before the step forward: argv[argc] is null, and a string_view can't be built from
    // that. With argc 2 and "--port" at i = 1, 2 >= 2 reports the missing value.
    if (i + 1 >= argc) {
      error = std::string(arg) + " needs a value";
      return std::nullopt;
    }
    // The value is taken whatever it looks like: "--db --help" names a file "--help".
    const std::string_view value = argv[++i];
    int ms = 0;
    bool ok = true;
    if (arg == "--bind") {
      cl.bind = value;
    } else if (arg == "--port") {
      ok = wholeNumber(value, 0, 65535, cl.port);
    } else if (arg == "--db") {
      cl.db = value;
    } else if (arg == "--redis") {
      ok = redisAddress(value, cl.redisHost, cl.redisPort);
    } else if (arg == "--redis-password-file") {
      cl.redisPasswordFile = value;
      // An empty path would read as the default, which means no password.
      ok = !value.empty();
    } else if (arg == "--player-limit") {
      ok = wholeNumber(value, 0, 1'000'000, cl.server.playerLimit);
    } else if (arg == "--address-limit") {
      ok = wholeNumber(value, 0, 1'000'000'000, cl.server.addressLimit);
    } else if (arg == "--new-player-limit") {
      ok = wholeNumber(value, 0, 1'000'000'000, cl.server.newPlayerLimit);
    } else if (arg == "--cors-origin") {
      cl.server.corsOrigin = value;
      // The origin is written into a response header line, which a CR or LF would end early.
      ok = !value.empty() && value.find_first_of("\r\n") == std::string_view::npos;
    } else if (arg == "--threads") {
      ok = wholeNumber(value, 1, 4096, cl.server.threads);
    } else if (arg == "--connections-per-address") {
      ok = wholeNumber(value, 0, 1'000'000, cl.server.connectionsPerAddress);
    } else if (arg == "--timeout-ms") {
      ok = wholeNumber(value, 1, 600'000, ms);
      // Set before `ok` is tested; a refused value goes no further, since `cl` is then dropped.
      cl.server.ioTimeout = std::chrono::milliseconds(ms);
    } else if (arg == "--request-ms") {
      ok = wholeNumber(value, 1, 600'000, ms);
      cl.server.requestDeadline = std::chrono::milliseconds(ms);
    } else {  // --top-cache-ms
      ok = wholeNumber(value, 0, 60'000, ms);
      cl.server.topCacheTime = std::chrono::milliseconds(ms);
    }
    if (!ok) {
      error = "bad value for " + std::string(arg) + ": " + std::string(value);
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace board
