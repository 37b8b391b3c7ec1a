#pragma once
// A board of either kind for one test ("sqlite": a file in the test's folder; "redis": a
// redis-server of the test's own), with a rate-limit clock the test moves by hand, and the HTTP
// server over it on a free loopback port. Players' budgets live with the back end; addresses'
// in memory, as the program keeps them. Its runs wait for a verifier: the test's own verdicts
// (settle), or the game's replay on a thread (verify).

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "server/redis_run_queue.h"
#include "server/redis_storage.h"
#include "server/server.h"
#include "server/sqlite_storage.h"
#include "support.h"
#include "verifier/verify_runs.h"

namespace board_test {

// Player and run ids for tests: n in 32 hexadecimal digits.
std::string playerId(unsigned n);
inline std::string runId(unsigned n) { return playerId(n); }

// A submission of player n's; its record is nothing a replay would take.
board::Submission scoreOf(unsigned player, std::int64_t score, std::optional<std::int64_t> seq = {},
                          std::optional<std::string> name = {});

class TestBoard {
 public:
  explicit TestBoard(const std::string& kind, int keptRecords = board_protocol::kKeptRecords);
  ~TestBoard();

  board::Storage& storage() { return *storage_; }
  // The queue of runs as a verifier takes them (for Redis, a verifier's consumer).
  board::RunQueue& runs() { return *runs_; }
  // Settles every pending run with `verdict`, as a verifier would; their ids, in the order taken.
  std::vector<std::string> settleAll(const board::Verdict& verdict);
  // The game's replay verifies the runs on a thread until the board goes.
  void verify();
  // Null for the SQLite board.
  RedisServer* redis() { return redis_.get(); }
  board::RedisLink* link() { return link_.get(); }
  // The rate limits' clock, seconds since the epoch; starts at the top of a minute.
  std::int64_t now = 1'700'000'040;

  // Serves the board over HTTP (in place of any server before) until the board goes; returns
  // the port.
  int serve(board::ServerOptions options = {});
  httplib::Client client() const;

 private:
  void stopServing();

  TempDir dir_;
  std::unique_ptr<RedisServer> redis_;
  std::unique_ptr<board::RedisLink> link_;
  std::unique_ptr<board::Storage> storage_;
  std::unique_ptr<board::RedisRunQueue> redisRuns_;
  board::RunQueue* runs_ = nullptr;
  std::unique_ptr<board::BackgroundVerifier> verifier_;
  std::unique_ptr<board::RateLimiter> limiter_;  // players'
  std::unique_ptr<board::RateLimiter> newPlayers_;
  std::unique_ptr<board::RateLimiter> addresses_;
  std::unique_ptr<board::Server> server_;
  std::thread serving_;
  int port_ = -1;
};

// The kinds every parameterised board test runs on.
inline const char* const kBackEnds[] = {"sqlite", "redis"};

}  // namespace board_test
