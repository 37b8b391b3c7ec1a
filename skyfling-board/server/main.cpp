// skyfling-board: the game's online leaderboard (command_line.h lists the options).

#include <csignal>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <thread>

#include "server/command_line.h"
#include "server/listen_failure.h"
#include "server/redis_storage.h"
#include "server/sqlite_storage.h"
#include "skyfling_release.h"
#include "verifier/judge.h"
#include "verifier/verify_runs.h"

namespace {

std::mutex g_logMutex;

void logLine(std::string_view line) {
  const std::lock_guard lock(g_logMutex);
  std::cerr << "skyfling-board: " << line << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<board::CommandLine> cl = board::parseCommandLine(argc, argv, error);
  if (!cl) {
    std::cerr << "skyfling-board: " << error << "\n" << board::kUsage;
    return 2;
  }
  if (cl->help) {
    std::cout << board::kUsage;
    return 0;
  }
  if (cl->version) {
    std::cout << "skyfling-board " << skyfling::kVersion << "\n";
    return 0;
  }
  cl->server.log = logLine;

  // SIGINT and SIGTERM are taken by one thread that stops the server: the requests in flight
  // finish (within the stop's grace) and every acknowledged score is already stored.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::unique_ptr<board::RedisLink> link;
  std::unique_ptr<board::Storage> storage;
  std::unique_ptr<board::RateLimiter> limiter;
  std::unique_ptr<board::RateLimiter> newPlayers;
  board::RunQueue* ownRuns = nullptr;  // the runs this board verifies itself
  std::string backEnd;
  try {
    if (!cl->redisHost.empty()) {
      const std::string password =
          cl->redisPasswordFile.empty() ? std::string() : board::readRedisPassword(cl->redisPasswordFile);
      link = std::make_unique<board::RedisLink>(cl->redisHost, cl->redisPort,
                                                std::chrono::milliseconds(2000), password);
      storage = std::make_unique<board::RedisStorage>(*link, logLine);
      limiter = std::make_unique<board::RedisRateLimiter>(*link);
      newPlayers = std::make_unique<board::RedisRateLimiter>(*link, board::systemSeconds,
                                                             board::kHourSeconds);
      backEnd = "redis " + link->address();
    } else {
      auto file = std::make_unique<board::SqliteStorage>(cl->db);
      ownRuns = file.get();
      storage = std::move(file);
      limiter = std::make_unique<board::MemoryRateLimiter>();
      newPlayers = std::make_unique<board::MemoryRateLimiter>(board::systemSeconds, board::kHourSeconds);
      backEnd = "sqlite " + cl->db;
    }
  } catch (const board::StorageError& e) {
    logLine(e.what());
    return 1;
  }

  // Over Redis, skyfling-verifier processes verify the runs; a board on its own file verifies
  // them on a thread of its own.
  std::optional<board::BackgroundVerifier> verifier;
  if (ownRuns) verifier.emplace(*ownRuns, board::judgeRun, logLine);

  // Every request is counted against its address: in this process, so that counting costs no
  // round trip to Redis.
  board::MemoryRateLimiter addresses;
  board::Server server(*storage, {*limiter, addresses, *newPlayers}, cl->server);
  const int port = server.bind(cl->bind, cl->port);
  if (port < 0) {
    logLine("cannot listen on " + cl->bind + ":" + std::to_string(cl->port) + ": " +
            board::whyCannotListen(cl->bind, cl->port));
    return 1;
  }
  std::cout << "skyfling-board: serving http://" << cl->bind << ":" << port << " (" << backEnd
            << ")" << std::endl;

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  const bool served = server.serve();
  // serve() also ends when listening fails; wake the stopper so it can be joined.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return served ? 0 : 1;
}
