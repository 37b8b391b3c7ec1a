// The real program killed without warning, and Redis with it: every run the board acknowledged
// is there when they come back (pending still, or judged by the SQLite board's own verifier).
// And what the board says at start about the Redis it is given.

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "test_board.h"

namespace board_test {
namespace {

using Json = nlohmann::json;

// Player p submits the score 1000 + p, so the 40 scores run from 1000 to 1039 and a score kept
// under the wrong player would show.
constexpr unsigned kPlayers = 40;

struct Acknowledged {
  unsigned player;
  std::string run;
};

// Submits one score per player from several connections at once; the runs acknowledged.
std::vector<Acknowledged> submitAll(int port) {
  std::vector<std::vector<Acknowledged>> acknowledged(4);
  std::vector<std::thread> senders;
  for (unsigned t = 0; t < acknowledged.size(); ++t) {
    senders.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", port);
      for (unsigned p = t; p < kPlayers; p += static_cast<unsigned>(acknowledged.size())) {
        const Json body{{"player", playerId(p)}, {"score", 1000 + p}, {"seq", 1}, {"record", "eA=="}};
        const httplib::Result r = c.Post("/v1/scores", body.dump(), "application/json");
        if (r && r->status == 202) acknowledged[t].push_back({p, Json::parse(r->body)["run"]});
      }
    });
  }
  for (std::thread& s : senders) s.join();
  std::vector<Acknowledged> all;
  for (const auto& part : acknowledged) all.insert(all.end(), part.begin(), part.end());
  return all;
}

void expectKept(int port, const std::vector<Acknowledged>& runs) {
  httplib::Client c("127.0.0.1", port);
  for (const Acknowledged& a : runs) {
    const httplib::Result r = c.Get("/v1/runs/" + a.run + "/status");
    ASSERT_TRUE(r) << "player " << a.player;
    ASSERT_EQ(r->status, 200) << "player " << a.player;
    EXPECT_EQ(Json::parse(r->body)["score"], 1000 + a.player);
  }
}

TEST(Restart, TheSqliteBoardKeepsEveryAcknowledgedRunThroughAKill) {
  TempDir dir;
  const std::vector<std::string> args{"--db", dir.path("board.sqlite"), "--player-limit", "0",
                                      "--new-player-limit", "0"};
  auto server = std::make_unique<BoardProcess>(dir.path(), args);
  const std::vector<Acknowledged> acknowledged = submitAll(server->port());
  ASSERT_EQ(acknowledged.size(), kPlayers);
  server->kill();

  server = std::make_unique<BoardProcess>(dir.path(), args);
  expectKept(server->port(), acknowledged);
  EXPECT_EQ(server->stop(), 0);
}

TEST(Restart, TheRedisBoardKeepsEveryAcknowledgedRunThroughAKillOfBoth) {
  TempDir dir;
  RedisServer redis(dir.path());
  const std::vector<std::string> args{"--redis", "127.0.0.1:" + std::to_string(redis.port()),
                                      "--player-limit", "0",
                                      "--new-player-limit", "0"};
  auto server = std::make_unique<BoardProcess>(dir.path(), args);
  const std::vector<Acknowledged> acknowledged = submitAll(server->port());
  ASSERT_EQ(acknowledged.size(), kPlayers);
  redis.kill();
  server->kill();

  redis.start();  // reads its append-only file back
  server = std::make_unique<BoardProcess>(dir.path(), args);
  expectKept(server->port(), acknowledged);
  // A Redis that keeps no append-only file is named at start-up; this one keeps one.
  EXPECT_EQ(readFile(server->errPath()).find("append-only"), std::string::npos);
  EXPECT_EQ(server->stop(), 0);
}

TEST(Restart, ABoardOverARedisWithoutAnAppendOnlyFileWarns) {
  TempDir dir;
  RedisServer redis(dir.path());
  redisContext* c = redisConnect("127.0.0.1", redis.port());
  // Overrides the --appendonly yes that RedisServer starts with. It has to come before the board
  // starts, as the warning belongs to its start-up.
  freeReplyObject(redisCommand(c, "CONFIG SET appendonly no"));
  redisFree(c);
  BoardProcess server(dir.path(), {"--redis", "127.0.0.1:" + std::to_string(redis.port())});
  // If no such line comes in time the string is empty, find gives npos and the test fails.
  EXPECT_NE(waitForLine(server.errPath(), "skyfling-board: warning").find("append-only"),
            std::string::npos);
}

// Runs wait as pending until a verifier takes them: a board started before any has joined says so.
TEST(Restart, ABoardOverRedisSaysWhenNoVerifierHasJoinedYet) {
  TempDir dir;
  RedisServer redis(dir.path());
  const std::vector<std::string> args{"--redis", "127.0.0.1:" + std::to_string(redis.port())};
  {
    BoardProcess alone(dir.path(), args);
    EXPECT_NE(waitForLine(alone.errPath(), "skyfling-board: warning: no skyfling-verifier").find("pending"),
              std::string::npos);
  }
  VerifierProcess verifier(dir.path(), redis.port(), "v", std::chrono::seconds(30));
  std::filesystem::remove(dir.path("board.err"));
  BoardProcess joined(dir.path(), args);
  EXPECT_EQ(readFile(joined.errPath()).find("skyfling-verifier"), std::string::npos) << readFile(joined.errPath());
}

}  // namespace
}  // namespace board_test
