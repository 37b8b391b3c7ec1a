// The board ranks only what its verifiers have replayed. The real programs: skyfling-board over
// its own SQLite file (it verifies on a thread of its own), and over Redis with skyfling-verifier
// processes beside it. A run of real touch play is accepted and ranked, its record served to
// watch (and the game's menu asks to be shown it); forged, edited, foreign and truncated records,
// and that run sent again by another player, are refused, each with its reason. A verifier killed mid-record leaves its run to another, and
// every run is settled once.

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/host/host.h"
#include "board_protocol.h"
#include "real_run.h"
#include "server/redis_keys.h"
#include "test_board.h"

namespace board_test {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

std::string base64(const std::string& bytes) {
  return board_protocol::encodeBase64(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// A board program (and for Redis, its Redis and verifiers) in a folder of the test's own.
class RealBoard {
 public:
  explicit RealBoard(const std::string& kind) {
    std::vector<std::string> args{"--new-player-limit", "0", "--player-limit", "0"};
    if (kind == "redis") {
      redis_ = std::make_unique<RedisServer>(dir_.path());
      args.insert(args.end(), {"--redis", "127.0.0.1:" + std::to_string(redis_->port())});
    } else {
      args.insert(args.end(), {"--db", dir_.path("board.sqlite")});
    }
    board_ = std::make_unique<BoardProcess>(dir_.path(), args);
  }

  // Starts a skyfling-verifier named `name`.
  VerifierProcess& verifier(const std::string& name, std::chrono::milliseconds claimAfter = 30s) {
    verifiers_.push_back(std::make_unique<VerifierProcess>(dir_.path(), redis_->port(), name, claimAfter));
    return *verifiers_.back();
  }

  // The run the board took for the submission.
  std::string submit(unsigned player, std::int64_t score, const std::string& record) {
    httplib::Client c("127.0.0.1", board_->port());
    const Json body{{"player", playerId(player)}, {"score", score}, {"seq", 1}, {"record", base64(record)}};
    const httplib::Result r = c.Post("/v1/scores", body.dump(), "application/json");
    EXPECT_TRUE(r && r->status == 202) << (r ? r->body : "no answer");
    return r && r->status == 202 ? Json::parse(r->body).value("run", "") : "";
  }

  std::string address() const { return "http://127.0.0.1:" + std::to_string(board_->port()); }

  Json get(const std::string& path) {
    httplib::Client c("127.0.0.1", board_->port());
    const httplib::Result r = c.Get(path);
    return r ? Json::parse(r->body, nullptr, false) : Json();
  }
  std::string record(const std::string& run) {
    const std::optional<std::vector<std::uint8_t>> bytes =
        board_protocol::decodeBase64(get("/v1/runs/" + run).value("record", ""));
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
  }

  // The run's status once it is settled (or still pending after 20 s).
  Json settled(const std::string& run) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    Json status = get("/v1/runs/" + run + "/status");
    while (status.value("status", "") == "pending" && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(20ms);
      status = get("/v1/runs/" + run + "/status");
    }
    return status;
  }

  // One Redis command's answer: an integer, or the number of an array's elements.
  long long redisCount(const std::vector<std::string>& argv) const {
    redisContext* c = redisConnect("127.0.0.1", redis_->port());
    std::vector<const char*> parts;
    std::vector<std::size_t> lengths;
    for (const std::string& a : argv) {
      parts.push_back(a.data());
      lengths.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(argv.size()), parts.data(), lengths.data()));
    long long n = -1;
    if (r && r->type == REDIS_REPLY_INTEGER) n = r->integer;
    if (r && r->type == REDIS_REPLY_ARRAY) n = static_cast<long long>(r->elements);
    if (r && r->type == REDIS_REPLY_STRING) n = std::stoll(std::string(r->str, r->len));
    if (r && r->type == REDIS_REPLY_NIL) n = 0;
    freeReplyObject(r);
    redisFree(c);
    return n;
  }

 private:
  TempDir dir_;
  std::unique_ptr<RedisServer> redis_;
  std::unique_ptr<BoardProcess> board_;
  std::vector<std::unique_ptr<VerifierProcess>> verifiers_;
};

class VerifiedRuns : public testing::TestWithParam<const char*> {};

TEST_P(VerifiedRuns, OnlyARunThatReplaysToItsScoreIsRanked) {
  RealBoard board(GetParam());
  if (std::string(GetParam()) == "redis") board.verifier("v1");
  const RealRun& real = realRun();
  struct Case {
    const char* what;
    std::string record;
    std::int64_t score;
    const char* status;
    std::string says;  // in the reason of a refusal
  };
  const std::vector<Case> cases = {
      {"the run as played", real.record, real.meters, "accepted", ""},
      {"a forged score", real.record, 9'000'000, "refused", "not the record's"},
      {"a forged claim", claiming(real.record, 9000), 9000, "refused", "replays to"},
      {"a record edited by one touch", withOneTouchMoved(real.record), real.meters, "refused", "replays to"},
      {"a record of another version", ofVersion(real.record, "0.0.1"), real.meters, "refused", "0.0.1"},
      {"a truncated record", real.record.substr(0, real.record.size() / 2), real.meters, "refused", "record"},
      // The best run's record, served to watch, sent by someone else as their own.
      {"another player's run, sent again", real.record, real.meters, "refused", "another player's run"},
  };
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < cases.size(); ++i)
    runs.push_back(board.submit(static_cast<unsigned>(i + 1), cases[i].score, cases[i].record));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const Json status = board.settled(runs[i]);
    EXPECT_EQ(status.value("status", ""), cases[i].status) << status.dump();
    EXPECT_EQ(status.value("score", -1), cases[i].score);
    EXPECT_NE(status.value("reason", "").find(cases[i].says), std::string::npos) << status.dump();
  }
  const Json top = board.get("/v1/top?n=100")["top"];
  ASSERT_EQ(top.size(), 1u) << top.dump();
  EXPECT_EQ(top[0]["score"], real.meters);
  EXPECT_EQ(top[0]["run"], runs[0]);
  EXPECT_EQ(board.settled(runs[0])["rank"], 1);
  // The best run, to watch: the record as it was played.
  EXPECT_EQ(board.record(runs[0]), real.record);
  EXPECT_EQ(board.record(runs[1]), "");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, VerifiedRuns, testing::ValuesIn(kBackEnds));

// Verifiers that die: one that took a run and never came back (its entry taken by hand, as a
// consumer of the group), and a real one killed while it works through a dozen runs. Every run
// is settled once, by the verifiers that are left.
TEST(VerifierDeaths, ARunLeftByADeadVerifierIsTakenOverAndEveryRunIsSettledOnce) {
  namespace keys = board::redis_keys;
  RealBoard board("redis");
  constexpr unsigned kRuns = 12;
  std::vector<std::string> runs;
  for (unsigned p = 1; p <= kRuns; ++p) runs.push_back(board.submit(p, realRunOn(p).meters, realRunOn(p).record));
  // A verifier took the first run and died before its verdict.
  board.redisCount({"XGROUP", "CREATE", std::string(keys::kVerify), std::string(keys::kVerifiers), "0"});
  ASSERT_EQ(board.redisCount({"XREADGROUP", "GROUP", std::string(keys::kVerifiers), "dead", "COUNT", "1",
                              "STREAMS", std::string(keys::kVerify), ">"}),
            1);

  VerifierProcess& first = board.verifier("first", 300ms);
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (board.redisCount({"HGET", std::string(keys::kStats), "accepted"}) < 3 &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(1ms);
  first.kill();  // most likely in the middle of a replay
  board.verifier("second", 300ms);

  for (const std::string& run : runs) EXPECT_EQ(board.settled(run).value("status", ""), "accepted");
  // Each verdict given once, none left pending in any consumer's hands.
  EXPECT_EQ(board.redisCount({"HGET", std::string(keys::kStats), "accepted"}), kRuns);
  EXPECT_EQ(board.redisCount({"HGET", std::string(keys::kStats), "refused"}), 0);
  EXPECT_EQ(board.redisCount({"XLEN", std::string(keys::kVerify)}), 0);
  EXPECT_EQ(board.redisCount({"XPENDING", std::string(keys::kVerify), std::string(keys::kVerifiers), "-", "+", "100"}), 0);
  EXPECT_EQ(board.get("/v1/top?n=100")["top"].size(), kRuns);
}

// The main menu's "Watch the best run": the game on a board whose best run it did not play
// fetches that run's record, and asks to be shown it.
TEST(WatchTheBestRun, TheMenuFetchesTheBoardsBestRunToBeShown) {
  RealBoard board("sqlite");
  ASSERT_EQ(board.settled(board.submit(1, realRun().meters, realRun().record)).value("status", ""), "accepted");

  std::ostringstream quiet;
  app::HostOptions options;
  options.boardAddress = board.address();
  options.out = &quiet;
  options.err = &quiet;
  app::Host game(std::move(options));
  const auto run = [&](const std::string& line) { ASSERT_TRUE(game.runLine(line)) << line << ": " << quiet.str(); };
  const auto active = [&](const std::string& path) {
    quiet.str("");
    EXPECT_TRUE(game.runLine(R"({"query": ")" + path + R"("})"));
    return Json::parse(quiet.str().substr(0, quiet.str().find('\n')), nullptr, false).value("active", false);
  };
  run(R"({"frames": 2})");
  if (active("ButtonCloseWindow")) run(R"({"click": "ButtonCloseWindow"})");
  run(R"({"click": "Start"})");
  for (int i = 0; i < 60 && !active("ui_MainMenu/btn_WatchBoardsBest"); ++i) run(R"({"frames": 10})");
  ASSERT_TRUE(active("ui_MainMenu/btn_WatchBoardsBest")) << "the menu offers no run of the board's";
  EXPECT_FALSE(game.takeWatchRequest());
  run(R"({"click": "ui_MainMenu/btn_WatchBoardsBest"})");
  std::optional<std::vector<std::uint8_t>> asked;
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (!asked && std::chrono::steady_clock::now() < until) {
    run(R"({"frames": 1})");
    asked = game.takeWatchRequest();
  }
  ASSERT_TRUE(asked) << "the board's best run was never asked to be shown";
  EXPECT_EQ(std::string(asked->begin(), asked->end()), realRun().record);
}

// Redis on another machine asks for a password, which boards and verifiers read from a file.
TEST(RedisPassword, BoardsAndVerifiersReachAPasswordedRedisOnlyWithItsPassword) {
  TempDir dir;
  RedisServer redis(dir.path());
  redisContext* c = redisConnect("127.0.0.1", redis.port());
  freeReplyObject(redisCommand(c, "CONFIG SET requirepass s3cret"));
  redisFree(c);
  {
    std::ofstream password(dir.path("password"));
    password << "s3cret\n";
  }
  const std::string address = "127.0.0.1:" + std::to_string(redis.port());
  EXPECT_THROW(BoardProcess(dir.path(), {"--redis", address}), std::runtime_error);
  EXPECT_NE(readFile(dir.path("board.err")).find("NOAUTH"), std::string::npos) << readFile(dir.path("board.err"));

  BoardProcess board(dir.path(), {"--redis", address, "--redis-password-file", dir.path("password")});
  VerifierProcess verifier(dir.path(), redis.port(), "v", 30s, {"--redis-password-file", dir.path("password")});
  httplib::Client client("127.0.0.1", board.port());
  const Json body{{"player", playerId(1)}, {"score", realRun().meters}, {"record", base64(realRun().record)}};
  const httplib::Result taken = client.Post("/v1/scores", body.dump(), "application/json");
  ASSERT_TRUE(taken && taken->status == 202);
  const std::string status = "/v1/runs/" + Json::parse(taken->body)["run"].get<std::string>() + "/status";
  const auto until = std::chrono::steady_clock::now() + 20s;
  Json answer;
  do {
    std::this_thread::sleep_for(20ms);
    answer = Json::parse(client.Get(status)->body);
  } while (answer["status"] == "pending" && std::chrono::steady_clock::now() < until);
  EXPECT_EQ(answer["status"], "accepted");
}

}  // namespace
}  // namespace board_test
