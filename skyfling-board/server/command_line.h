#pragma once
// skyfling-board's command line:
//
//   skyfling-board [--bind ADDRESS] [--port N] [--db FILE | --redis HOST:PORT [--redis-password-file FILE]]
//                  [--player-limit N] [--address-limit N] [--new-player-limit N]
//                  [--cors-origin ORIGIN] [--trust-forwarded-for] [--threads N]
//                  [--connections-per-address N] [--timeout-ms N] [--request-ms N]
//                  [--top-cache-ms N] [--access-log] [--help] [--version]
//
// Without --redis the board is the SQLite file --db (default skyfling-board.sqlite). --port 0
// takes a free port; the first line on standard output names the one bound.

#include <optional>
#include <string>

#include "server/server.h"

namespace board {

struct CommandLine {
  std::string bind = "127.0.0.1";
  int port = 8787;
  std::string db = "skyfling-board.sqlite";
  std::string redisHost;  // empty: the SQLite board
  int redisPort = 0;
  std::string redisPasswordFile;  // empty: Redis asks for none
  ServerOptions server;
  bool help = false;     // print the usage and stop
  bool version = false;  // print the version and stop
};

// The options; nullopt with the reason in `error` when an argument is wrong.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error);

extern const char* const kUsage;

}  // namespace board
