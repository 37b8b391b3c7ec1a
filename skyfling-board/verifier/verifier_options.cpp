/*
 * Reads the verifier's command line in one pass from left to right and stops at the first argument
 * that is wrong, with the reason in `error`. Whether --redis was given is checked once the pass is
 * over.
 */
#include "verifier/verifier_options.h"

#include <string_view>

#include "server/option_values.h"

namespace board {

const char* const kVerifierUsage =
    "usage: skyfling-verifier --redis HOST:PORT [--redis-password-file FILE] [--name NAME]\n"
    "                         [--claim-after-ms N] [--help] [--version]\n";

std::optional<VerifierOptions> parseVerifierOptions(int argc, const char* const* argv, std::string& error) {
  VerifierOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "--version") {
      (arg == "--help" ? o.help : o.version) = true;
      continue;
    }
    // Checked before a value is looked for, so an unknown option in last place is called unknown,
    // not short of a value.
    if (arg != "--redis" && arg != "--redis-password-file" && arg != "--name" && arg != "--claim-after-ms") {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      error = std::string(arg) + " needs a value";
      return std::nullopt;
    }
    // Whatever follows is the value, even another option: "--name --help" names the verifier
    // "--help" and prints no usage.
    const std::string_view value = argv[++i];
    bool ok = !value.empty();
    if (arg == "--redis") {
      ok = redisAddress(value, o.redisHost, o.redisPort);
    } else if (arg == "--redis-password-file") {
      o.redisPasswordFile = value;
    } else if (arg == "--name") {
      // The name goes into Redis commands as one argument, and into logs.
      o.name = value;
      ok = ok && value.find_first_of(" \r\n") == std::string_view::npos;
    } else {
      ok = wholeNumber(value, 1, 3'600'000, o.claimAfterMs);
    }
    if (!ok) {
      error = "bad value for " + std::string(arg) + ": " + std::string(value);
      return std::nullopt;
    }
  }
  // --help and --version do without Redis, so either lifts this demand wherever it stands.
  if (!o.help && !o.version && o.redisHost.empty()) {
    error = "--redis is needed";
    return std::nullopt;
  }
  return o;
}

}  // namespace board
