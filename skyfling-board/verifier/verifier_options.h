#pragma once
// skyfling-verifier's command line:
//
//   skyfling-verifier --redis HOST:PORT [--redis-password-file FILE] [--name NAME]
//                     [--claim-after-ms N] [--help] [--version]
//
// --name names the verifier in the consumer group (the host's name and the process id by
// default): a restarted verifier given the same name goes on with the run it held.
// --claim-after-ms: a run another verifier has held this long without a verdict (it died) is
// taken over (30000).

#include <optional>
#include <string>

namespace board {

struct VerifierOptions {
  std::string redisHost;
  int redisPort = 0;
  std::string redisPasswordFile;  // empty: Redis asks for none
  std::string name;               // empty: the default
  int claimAfterMs = 30'000;
  bool help = false;
  bool version = false;
};

// The options; nullopt with the reason in `error` when an argument is wrong or --redis is missing.
std::optional<VerifierOptions> parseVerifierOptions(int argc, const char* const* argv, std::string& error);

extern const char* const kVerifierUsage;

}  // namespace board
