// skyfling-verifier: replays the runs a board over Redis has taken, and settles each with its
// verdict (verifier_options.h lists the options). Any number of them, on any number of machines,
// share the work through the stream's consumer group; a process replays one run at a time, so
// run one per core. SIGTERM or SIGINT stop it once the run in hand is settled.

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>
#include <thread>

#include "app/replay/game_version.h"
#include "server/redis_link.h"
#include "server/redis_run_queue.h"
#include "server/storage.h"
#include "skyfling_release.h"
#include "verifier/judge.h"
#include "verifier/verifier_options.h"
#include "verifier/verify_runs.h"

namespace {

std::string defaultName() {
  char host[256] = "";
  gethostname(host, sizeof host - 1);
  return std::string(host) + "-" + std::to_string(getpid());
}

std::mutex g_logMutex;

void logLine(std::string_view line) {
  const std::lock_guard lock(g_logMutex);
  std::cerr << "skyfling-verifier: " << line << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<board::VerifierOptions> o = board::parseVerifierOptions(argc, argv, error);
  if (!o) {
    std::cerr << "skyfling-verifier: " << error << "\n" << board::kVerifierUsage;
    return 2;
  }
  if (o->help) {
    std::cout << board::kVerifierUsage;
    return 0;
  }
  if (o->version) {
    std::cout << "skyfling-verifier " << skyfling::kVersion << " (replays runs of version "
              << replay::gameVersion() << ")\n";
    return 0;
  }
  if (o->name.empty()) o->name = defaultName();

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    const std::string password =
        o->redisPasswordFile.empty() ? std::string() : board::readRedisPassword(o->redisPasswordFile);
    board::RedisLink link(o->redisHost, o->redisPort, std::chrono::milliseconds(5000), password);
    board::RedisRunQueue queue(link, o->name, std::chrono::milliseconds(o->claimAfterMs));
    std::cout << "skyfling-verifier: verifying runs of version " << replay::gameVersion()
              << " from redis " << link.address() << " as " << o->name << std::endl;
    std::atomic<bool> stop = false;
    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      stop = true;
    });
    board::verifyRuns(queue, board::judgeRun, stop, logLine);
    stopper.join();
  } catch (const board::StorageError& e) {
    logLine(e.what());
    return 1;
  }
  return 0;
}
