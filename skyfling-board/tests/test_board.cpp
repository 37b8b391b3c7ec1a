#include "test_board.h"

#include <cstdio>

namespace board_test {

std::string playerId(unsigned n) {
  char text[33];
  std::snprintf(text, sizeof text, "%032x", n);
  return text;
}

TestBoard::TestBoard(const std::string& kind) {
  board::SecondsClock clock = [this] { return now; };
  if (kind == "redis") {
    redis_ = std::make_unique<RedisServer>(dir_.path());
    link_ = std::make_unique<board::RedisLink>("127.0.0.1", redis_->port(),
                                               std::chrono::milliseconds(2000));
    storage_ = std::make_unique<board::RedisStorage>(*link_, nullptr);
    limiter_ = std::make_unique<board::RedisRateLimiter>(*link_, clock);
    newPlayers_ = std::make_unique<board::RedisRateLimiter>(*link_, clock, board::kHourSeconds);
  } else {
    storage_ = std::make_unique<board::SqliteStorage>(dir_.path("board.sqlite"));
    limiter_ = std::make_unique<board::MemoryRateLimiter>(clock);
    newPlayers_ = std::make_unique<board::MemoryRateLimiter>(clock, board::kHourSeconds);
  }
  addresses_ = std::make_unique<board::MemoryRateLimiter>(clock);
}

TestBoard::~TestBoard() { stopServing(); }

void TestBoard::stopServing() {
  if (server_) server_->stop();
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
