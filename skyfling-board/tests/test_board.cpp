/*
 * Builds a board over SQLite or Redis and serves it from a thread inside the test process.
 * Storage, run queue and rate limiters are made once in the constructor, while serve() can replace
 * the server over them repeatedly. Runs leave the queue through settleAll() with a fixed verdict,
 * or through the background verifier that verify() starts.
 */
#include "test_board.h"

#include <cstdio>

#include "verifier/judge.h"

namespace board_test {

std::string playerId(unsigned n) {
  // Room for 32 digits and the terminating null; 26 becomes thirty zeros followed by "1a".
  char text[33];
  std::snprintf(text, sizeof text, "%032x", n);
  return text;
}

board::Submission scoreOf(unsigned player, std::int64_t score, std::optional<std::int64_t> seq,
                          std::optional<std::string> name) {
  static unsigned runs = 0;
  board::Submission s;
  s.player = playerId(player);
  s.score = score;
  s.seq = seq;
  s.name = std::move(name);
  s.record = "not a record";
  // The counter is shared by all calls, so run ids differ between submissions: the first is
  // 0x10001, the next 0x10002.
  s.run = runId(0x10000 + ++runs);
  return s;
}

TestBoard::TestBoard(const std::string& kind, int keptRecords) {
  // Reads the member through this at each call, so changing now moves the time for the limiters
  // already built.
  board::SecondsClock clock = [this] { return now; };
  if (kind == "redis") {
    redis_ = std::make_unique<RedisServer>(dir_.path());
    link_ = std::make_unique<board::RedisLink>("127.0.0.1", redis_->port(),
                                               std::chrono::milliseconds(2000));
    storage_ = std::make_unique<board::RedisStorage>(*link_, nullptr);
    limiter_ = std::make_unique<board::RedisRateLimiter>(*link_, clock);
    newPlayers_ = std::make_unique<board::RedisRateLimiter>(*link_, clock, board::kHourSeconds);
    redisRuns_ = std::make_unique<board::RedisRunQueue>(*link_, "test-verifier", std::chrono::seconds(30),
                                                  keptRecords);
    runs_ = redisRuns_.get();
  } else {
    auto file = std::make_unique<board::SqliteStorage>(dir_.path("board.sqlite"), keptRecords);
    // The SQLite object is both storage and queue. runs_ only borrows it, and must be set before
    // the move empties file.
    runs_ = file.get();
    storage_ = std::move(file);
    limiter_ = std::make_unique<board::MemoryRateLimiter>(clock);
    newPlayers_ = std::make_unique<board::MemoryRateLimiter>(clock, board::kHourSeconds);
  }
  addresses_ = std::make_unique<board::MemoryRateLimiter>(clock);
}

TestBoard::~TestBoard() {
  // The serving thread must be joined before the members go, since destroying a joinable
  // std::thread terminates the program.
  stopServing();
  verifier_.reset();
}

std::vector<std::string> TestBoard::settleAll(const board::Verdict& verdict) {
  std::vector<std::string> settled;
  // The zero wait makes take() a plain check, and an empty result ends the loop.
  while (std::optional<board::PendingRun> run = runs_->take(std::chrono::milliseconds(0))) {
    runs_->settle(*run, verdict);
    settled.push_back(run->run);
  }
  return settled;
}

void TestBoard::verify() {
  verifier_ = std::make_unique<board::BackgroundVerifier>(*runs_, board::judgeRun, nullptr);
}

void TestBoard::stopServing() {
  if (server_) server_->stop();
  // The thread uses server_, so the server is destroyed only after the join.
  if (serving_.joinable()) serving_.join();
  server_.reset();
}

int TestBoard::serve(board::ServerOptions options) {
  stopServing();
  server_ = std::make_unique<board::Server>(
      *storage_, board::Budgets{*limiter_, *addresses_, *newPlayers_}, std::move(options));
  port_ = server_->bind("127.0.0.1", 0);
  serving_ = std::thread([this] { server_->serve(); });
  server_->waitUntilServing();
  return port_;
}

httplib::Client TestBoard::client() const {
  httplib::Client c("127.0.0.1", port_);
  c.set_read_timeout(5, 0);
  return c;
}

}  // namespace board_test
