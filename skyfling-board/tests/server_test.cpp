// The board over HTTP, on both back ends: the routes, every kind of bad input (answered with its
// status, nothing stored), rate limits, CORS, slow clients, a back end that goes away, and logs.
// The runs' verdicts are the test's own; the verifier's are tried in verified_runs_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <nlohmann/json.hpp>

#include "board_protocol.h"
#include "test_board.h"

namespace board_test {
namespace {

using Json = nlohmann::json;

// What came back for one request. Status 0 means no HTTP answer came at all, so a comparison with
// a real status fails instead of crashing; body is null when the answer had no content.
struct Answer {
  int status = 0;
  Json body;
  httplib::Headers headers;
};

// What the tests send as a run's record: the board keeps it as it is until a verifier reads it.
const std::string kRecord = "not a record";
// The record as the JSON body carries it, in base64. It is built from kRecord when the program
// starts, so it must stay below it: within one file, such constants are set up in the order they
// are written.
const std::string kRecordText = board_protocol::encodeBase64(
    std::span(reinterpret_cast<const std::uint8_t*>(kRecord.data()), kRecord.size()));

const board::Verdict kAccepted{true, {}};

// The fixture of every test that runs on both back ends: the parameter names the back end, and
// each test gets a new board. A test calls serve() first, then talks to the board over HTTP with
// send() and post(), gives verdicts itself through board.settleAll(), and reads board.storage() or
// moves board.now where HTTP alone would not show enough.
class ServerTest : public testing::TestWithParam<const char*> {
 protected:
  TestBoard board{GetParam()};

  // Serves with the default options changed by `change`.
  template <class Change>
  void serve(Change change) {
    board::ServerOptions options;
    // The caller's change comes before the log is set, so a test cannot replace the log by
    // accident. The log is written from the server's threads while the test reads it, hence the
    // lock around each line.
    change(options);
    options.log = [this](std::string_view line) {
      const std::lock_guard lock(logMutex);
      log.emplace_back(line);
    };
    // A test may serve more than once on the same board, with other options each time. What was
    // stored stays, and port is that of the latest call.
    port = board.serve(std::move(options));
  }
  void serve() {
    serve([](board::ServerOptions&) {});
  }

  // Sends one request over a client of its own. A method other than the four named goes out as
  // DELETE, and only POST and PUT carry the body.
  Answer send(const std::string& method, const std::string& path, const std::string& body = "",
              const httplib::Headers& headers = {}) {
    httplib::Client c = board.client();
    httplib::Result r = method == "POST"  ? c.Post(path, headers, body, "application/json")
                        : method == "PUT" ? c.Put(path, headers, body, "application/json")
                        : method == "GET" ? c.Get(path, headers)
                        : method == "OPTIONS" ? c.Options(path, headers)
                                              : c.Delete(path, headers);
    // No answer gives status 0. A body that is not JSON is parsed without exceptions into a
    // discarded value, so the test fails on its comparison and goes on.
    if (!r) return Answer{};
    return Answer{r->status, r->body.empty() ? Json() : Json::parse(r->body, nullptr, false),
                  r->headers};
  }

  // Submits a score with a valid record. The fields of `more` are merged in last, so they add to
  // the body (a name, a seq) or replace a field already there. Without a seq the submission is not
  // numbered and cannot be taken for a duplicate.
  Answer post(unsigned player, std::int64_t score, const Json& more = Json::object()) {
    Json body{{"player", playerId(player)}, {"score", score}, {"record", kRecordText}};
    body.update(more);
    return send("POST", "/v1/scores", body.dump());
  }
  // Posted and accepted, as a verifier that replayed it would.
  Answer postAccepted(unsigned player, std::int64_t score, const Json& more = Json::object()) {
    // The answer returned is the one given before the verdict, so its status is still 202.
    // settleAll() judges whatever is waiting, runs of earlier post() calls included.
    Answer a = post(player, score, more);
    board.settleAll(kAccepted);
    return a;
  }

  int port = -1;
  std::mutex logMutex;
  std::vector<std::string> log;
};

TEST_P(ServerTest, AnswersEveryRoute) {
  serve();
  EXPECT_EQ(send("GET", "/healthz").body, (Json{{"ok", true}}));
  const Answer first = post(1, 120, {{"name", "Ann"}, {"seq", 1}});
  EXPECT_EQ(first.status, 202);
  const std::string run = first.body.value("run", "");
  EXPECT_TRUE(board_protocol::validRunId(run)) << first.body.dump();
  // The whole body is compared, so a field added to the answer fails here as well as a wrong
  // value.
  EXPECT_EQ(first.body, (Json{{"run", run}, {"status", "pending"}, {"duplicate", false}}));
  EXPECT_EQ(send("GET", "/v1/runs/" + run + "/status").body, (Json{{"status", "pending"}, {"score", 120}}));
  const Answer second = post(2, 300);
  EXPECT_NE(second.body["run"], run);
  EXPECT_EQ(send("GET", "/v1/players/" + playerId(1)).status, 404) << "not on the board before a verdict";
  // Accepts both waiting runs at once: 300 takes rank 1 and 120 rank 2, which the checks below
  // rely on.
  board.settleAll(kAccepted);

  EXPECT_EQ(send("GET", "/v1/runs/" + run + "/status").body,
            (Json{{"status", "accepted"}, {"score", 120}, {"rank", 2}}));
  // A resend whose answer was lost: what became of the run it sent.
  EXPECT_EQ(post(1, 90, {{"seq", 1}}).body,
            (Json{{"duplicate", true}, {"run", run}, {"status", "accepted"}, {"score", 120}, {"rank", 2}}));
  EXPECT_EQ(send("GET", "/v1/top").body,
            (Json{{"top", {{{"rank", 1}, {"name", ""}, {"score", 300}, {"run", second.body["run"]}},
                           {{"rank", 2}, {"name", "Ann"}, {"score", 120}, {"run", run}}}}}));
  EXPECT_EQ(send("GET", "/v1/top?n=1").body["top"].size(), 1u);
  const Answer record = send("GET", "/v1/runs/" + run);
  EXPECT_EQ(record.body, (Json{{"run", run}, {"record", kRecordText}}));
  // The record of a run does not change once it is kept, so caches are told they need not ask for
  // it again.
  EXPECT_NE(std::string(httplib::detail::get_header_value(record.headers, "Cache-Control", 0, "")).find("immutable"),
            std::string::npos);
  EXPECT_EQ(send("GET", "/v1/players/" + playerId(1)).body,
            (Json{{"best", 120}, {"rank", 2}, {"name", "Ann"}}));
  EXPECT_EQ(send("PUT", "/v1/players/" + playerId(1), R"({"name": "Bea"})").body,
            (Json{{"name", "Bea"}}));
  EXPECT_EQ(send("GET", "/v1/players/" + playerId(1)).body["name"], "Bea");

  // A refused run keeps its status and the reason for it, but its record is dropped: asking for
  // the record gives 404.
  const std::string forged = post(3, 50).body["run"];
  board.settleAll(board::Verdict{false, "the run replays to 12 m, not 50 m"});
  EXPECT_EQ(send("GET", "/v1/runs/" + forged + "/status").body,
            (Json{{"status", "refused"}, {"score", 50}, {"reason", "the run replays to 12 m, not 50 m"}}));
  EXPECT_EQ(send("GET", "/v1/runs/" + forged).status, 404);
}

// Many players read the top list at once: an answer is reused until it ages, while a submitter
// sees its own standing at once.
TEST_P(ServerTest, TheTopListIsReusedUntilItAges) {
  struct Case {
    std::chrono::milliseconds cacheTime;
    bool newScoreShows;
  };
  // The sleep below lasts 5 ms: far less than a minute, so the first case still gets the old list,
  // and longer than 1 ms, so the second gets a new one. A cache time of 0 means no reuse.
  const Case cases[] = {{std::chrono::minutes(1), false}, {std::chrono::milliseconds(1), true},
                        {std::chrono::milliseconds(0), true}};
  unsigned player = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cacheTime.count()) + " ms");
    serve([&](board::ServerOptions& o) { o.topCacheTime = c.cacheTime; });
    postAccepted(++player, 100);
    // The board is shared by all the cases, so players add up and the size is measured each time.
    // This request also fills the cache: in the first case it holds one player, and the list read
    // after player 2's score still has one.
    const std::size_t before = send("GET", "/v1/top?n=100").body["top"].size();

    ++player;
    // The score grows with the player's number (1002, 1004, 1006), so each case's newcomer beats
    // everyone before it and must be first. Its rank is read from routes that do not reuse the
    // list.
    const std::string run = postAccepted(player, 1000 + player).body["run"];
    EXPECT_EQ(send("GET", "/v1/runs/" + run + "/status").body["rank"], 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(send("GET", "/v1/top?n=100").body["top"].size(), before + (c.newScoreShows ? 1 : 0));
    EXPECT_EQ(send("GET", "/v1/players/" + playerId(player)).body["rank"], 1);
  }
}

TEST_P(ServerTest, BadInputIsRefusedWithItsStatusAndStoresNothing) {
  serve();
  const std::string id = playerId(7);
  // One byte over each limit. They hold nothing but spaces, which is not JSON either, so a 413
  // shows that the size is checked before the content.
  const std::string big(board_protocol::kMaxBodyBytes + 1, ' ');
  const std::string huge(board_protocol::kMaxScoreBodyBytes + 1, ' ');
  const std::string scored = "{\"player\": \"" + id + "\", \"score\": 5, ";
  // One byte over the limit on the decoded record. The body around it must still fit the body
  // limit, or the answer would be 413 and not the 400 expected below.
  const std::string tooLong = board_protocol::encodeBase64(std::vector<std::uint8_t>(board_protocol::kMaxRecordBytes + 1));
  struct Case {
    std::string method, path, body;
    int status;
    // A part of the error text that must appear, so the right status given for the wrong reason
    // still fails.
    std::string says;
  };
  // Most rows break one rule only, often by the smallest step. In "ab==" the b is 27, or 011011 in
  // bits: two bits finish the byte and the last four, 1011, should be zero. 18446744073709551615
  // is 2^64 - 1, which would turn into -1 if forced into a signed 64-bit number. 2147483648 is one
  // more than a signed 32-bit number holds. The uppercase id has the right length and fails on its
  // letters alone.
  const Case cases[] = {
      {"POST", "/v1/scores", "{\"player\": ", 400, "not JSON"},
      {"POST", "/v1/scores", "", 400, "not JSON"},
      {"POST", "/v1/scores", "[1, 2]", 400, "JSON object"},
      {"POST", "/v1/scores", huge, 413, "larger than " + std::to_string(board_protocol::kMaxScoreBodyBytes)},
      {"PUT", "/v1/players/" + id, big, 413, "larger than 1024"},
      {"POST", "/v1/scores", scored + "\"seq\": 1}", 400, "record is missing"},
      {"POST", "/v1/scores", scored + "\"record\": 5}", 400, "record must be a string"},
      {"POST", "/v1/scores", scored + "\"record\": \"abc\"}", 400, "record must be base64"},
      {"POST", "/v1/scores", scored + "\"record\": \"ab=c\"}", 400, "record must be base64"},
      {"POST", "/v1/scores", scored + "\"record\": \"ab==\"}", 400, "record must be base64"},  // stray bits
      {"POST", "/v1/scores", scored + "\"record\": \"\"}", 400, "record must not be empty"},
      {"POST", "/v1/scores", scored + "\"record\": \"" + tooLong + "\"}", 400, "record is larger than"},
      {"POST", "/v1/scores", R"({"score": 5})", 400, "player is missing"},
      {"POST", "/v1/scores", R"({"player": 5, "score": 5})", 400, "player must be a string"},
      {"POST", "/v1/scores", R"({"player": "0123", "score": 5})", 400, "32 lowercase"},
      {"POST", "/v1/scores", R"({"player": "0123456789ABCDEF0123456789ABCDEF", "score": 5})", 400,
       "32 lowercase"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\"}", 400, "score is missing"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": \"5\"}", 400, "whole number"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5.5}", 400, "whole number"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": true}", 400, "whole number"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": -1}", 400, "between 0 and"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 10000001}", 400, "between 0 and 10000000"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 18446744073709551615}", 400, "between 0 and"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 1e300}", 400, "whole number"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"seq\": 0}", 400, "seq must be between 1"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"seq\": 2147483648}", 400, "seq must"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"rank\": 1}", 400, "unknown field \"rank\""},
      // A reader that keeps the first of two equal keys would see 5 where the board sees 9.
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"score\": 9}", 400, "field \"score\" is given twice"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"name\": {\"a\": 1, \"a\": 2}}", 400, "given twice"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"name\": 3}", 400, "name must be a string"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"name\": \"\"}", 400, "must not be empty"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"name\": \"Seventeen chars!!\"}", 400, "at most 16"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"name\": \"<b>x</b>\"}", 400, "only letters"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"name\": \"Bob'; DROP\"}", 400, "only letters"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"name\": \"J\u00f6rg\"}", 400, "only letters"},
      {"POST", "/v1/scores", "{\"player\": \"" + id + "\", \"score\": 5, \"name\": \" Ann\"}", 400, "start or end"},
      {"GET", "/v1/top?n=0", "", 400, "between 1 and 100"},
      {"GET", "/v1/top?n=101", "", 400, "between 1 and 100"},
      {"GET", "/v1/top?n=ten", "", 400, "between 1 and 100"},
      {"GET", "/v1/top?n=", "", 400, "between 1 and 100"},
      {"GET", "/v1/players/xyz", "", 400, "32 lowercase"},
      {"GET", "/v1/players/" + id, "", 404, "no such player"},
      {"GET", "/v1/runs/xyz", "", 400, "a run id is 32"},
      {"GET", "/v1/runs/xyz/status", "", 400, "a run id is 32"},
      {"GET", "/v1/runs/" + id, "", 404, "no record of this run is kept"},
      {"GET", "/v1/runs/" + id + "/status", "", 404, "no such run"},
      {"PUT", "/v1/runs/" + id, "{}", 405, "does not take PUT"},
      {"PUT", "/v1/players/" + id, R"({"name": "Ann"})", 404, "no such player"},
      {"PUT", "/v1/players/" + id, R"({"name": "A\nB"})", 400, "only letters"},
      {"PUT", "/v1/players/" + id, R"({})", 400, "name is missing"},
      {"PUT", "/v1/players/" + id, R"({"name": "Ann", "name": "Bob"})", 400, "given twice"},
      {"GET", "/v1/scores", "", 405, "does not take GET"},
      {"DELETE", "/v1/players/" + id, "", 405, "does not take DELETE"},
      {"GET", "/v2/scores", "", 404, "no such route"},
      {"GET", "/", "", 404, "no such route"},
  };
  for (const Case& c : cases) {
    // Only the start of the body is shown, as some of these bodies are as large as the limits.
    SCOPED_TRACE(c.method + " " + c.path + " " + c.body.substr(0, 80));
    const Answer a = send(c.method, c.path, c.body);
    EXPECT_EQ(a.status, c.status);
    EXPECT_NE(a.body.value("error", "").find(c.says), std::string::npos) << a.body.dump();
  }
  // Asked of the storage itself and not over HTTP, so a reused top list cannot hide a score that
  // got in.
  EXPECT_TRUE(board.storage().top(100).empty());
  EXPECT_EQ(board.storage().player(id), std::nullopt);
}

TEST_P(ServerTest, RateLimitsRefusePlayersAndAddressesUntilTheNextMinute) {
  serve([](board::ServerOptions& o) {
    o.playerLimit = 3;
    o.addressLimit = 6;
  });
  // Scores 10, 11 and 12 spend the player's three submissions and half of the address's six
  // requests.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(postAccepted(1, 10 + i).status, 202);
  // Refused for the player's limit, yet it still counts as the address's fourth request. The post
  // of player 2 is the fifth and the first top list the sixth.
  const Answer refused = post(1, 999);
  EXPECT_EQ(refused.status, 429);
  EXPECT_NE(refused.body["error"].get<std::string>().find("too many"), std::string::npos);
  EXPECT_EQ(httplib::detail::get_header_value(refused.headers, "Retry-After", 0, ""),
            std::string("60"));
  board.settleAll(kAccepted);
  EXPECT_EQ(board.storage().player(playerId(1))->best, 12);  // the refused score was not kept
  EXPECT_EQ(post(2, 50).status, 202);                          // another player is not held back
  EXPECT_EQ(send("GET", "/v1/top").status, 200);  // the address's sixth request this minute
  EXPECT_EQ(send("GET", "/v1/top").status, 429);
  EXPECT_EQ(send("GET", "/healthz").status, 200);  // a balancer's checks are never refused

  // One window later both counts start again, the player's and the address's.
  board.now += board::kRateWindowSeconds;
  EXPECT_EQ(postAccepted(1, 999).status, 202);
  EXPECT_EQ(board.storage().player(playerId(1))->best, 999);
}

// A number far ahead would spend the device's counter: every later submission would be a
// "duplicate" and the player locked out for good.
TEST_P(ServerTest, ASeqFarAheadIsRefusedWithTheLastOneSeen) {
  serve();
  constexpr std::int64_t kJump = board_protocol::kMaxSeqJump;
  struct Step {
    std::int64_t seq;
    int status;
    std::int64_t lastSeq;  // in a 409
  };
  // Each step builds on the ones before. Nothing seen counts as 0, so kJump + 1 is one too far.
  // Once 3 is taken, the furthest allowed is 3 + kJump. A refused number does not become the last
  // one seen: the first two refusals both report 0.
  const Step steps[] = {
      {board_protocol::kMaxSeq, 409, 0}, {kJump + 1, 409, 0}, {3, 202, 0},
      {3 + kJump + 1, 409, 3},           {3 + kJump, 202, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.seq);
    // The remainder keeps the score between 100 and 100,099 however large the seq is, so a step is
    // refused for its seq and never for its score.
    const Answer a = post(1, 100 + step.seq % 100'000, {{"seq", step.seq}});
    EXPECT_EQ(a.status, step.status) << a.body.dump();
    if (step.status == 409) {
      EXPECT_EQ(a.body["last_seq"], step.lastSeq);
      EXPECT_NE(a.body.value("error", "").find("past the last one seen"), std::string::npos);
    }
  }
  board.settleAll(kAccepted);
  // The last step's score, the highest of those taken. This holds while 3 + kJump is below
  // 100,000; a larger jump needs a larger remainder above.
  EXPECT_EQ(board.storage().player(playerId(1))->best, 100 + 3 + kJump);
}

TEST_P(ServerTest, AnAddressBringsFewNewPlayersAnHour) {
  serve([](board::ServerOptions& o) { o.newPlayerLimit = 2; });
  EXPECT_EQ(post(1, 10).status, 202);
  EXPECT_EQ(post(2, 20).status, 202);
  const Answer third = post(3, 30);
  EXPECT_EQ(third.status, 429);
  EXPECT_NE(third.body.value("error", "").find("too many new players"), std::string::npos);
  const std::string wait(httplib::detail::get_header_value(third.headers, "Retry-After", 0, ""));
  // The wait lasts until the current hour window ends, not a full hour from the refusal. It can be
  // compared exactly because the board takes its time from board.now.
  EXPECT_EQ(std::stoll(wait), board::secondsToNextWindow(board.now, board::kHourSeconds));
  // Known players are not held back, nor is an hour later's new one.
  EXPECT_EQ(post(1, 15).status, 202);
  // These two come after the address's budget is spent, so they pass only because a known player
  // does not draw on it.
  EXPECT_EQ(post(2, 25).status, 202);
  board.settleAll(kAccepted);
  EXPECT_EQ(board.storage().player(playerId(3)), std::nullopt);
  // In the new hour, players 3 and 4 use up the budget of two and 5 is refused. Player 3's refused
  // attempt neither made it known nor counts against this hour.
  board.now += board::kHourSeconds;
  EXPECT_EQ(post(3, 30).status, 202);
  EXPECT_EQ(post(4, 40).status, 202);
  EXPECT_EQ(post(5, 50).status, 429);
}

TEST_P(ServerTest, ForwardedAddressesCountOnlyWhenTheBalancerIsTrusted) {
  struct Case {
    bool trusted;
    int secondClient;  // status of a request from another address after the first is spent
  };
  // With forwarded addresses trusted, the two requests come from different clients and each has
  // its own limit of one. Otherwise both count for the connection's own address, and the second is
  // one too many.
  for (const Case c : {Case{true, 200}, Case{false, 429}}) {
    SCOPED_TRACE(c.trusted);
    // Moves to a new window, so that requests counted in the previous case do not spend this one's
    // limit.
    board.now += board::kRateWindowSeconds;
    serve([&](board::ServerOptions& o) {
      o.addressLimit = 1;
      o.trustForwardedFor = c.trusted;
    });
    // The second request's address matches neither entry of this list, so the test does not settle
    // which of the two the board counts.
    EXPECT_EQ(send("GET", "/v1/top", "", {{"X-Forwarded-For", "203.0.113.9, 10.0.0.1"}}).status, 200);
    EXPECT_EQ(send("GET", "/v1/top", "", {{"X-Forwarded-For", "10.0.0.2"}}).status, c.secondClient);
  }
}

TEST_P(ServerTest, BrowsersMayCallFromThePage) {
  serve([](board::ServerOptions& o) { o.corsOrigin = "https://play.example"; });
  const Answer preflight = send("OPTIONS", "/v1/scores", "", {{"Origin", "https://play.example"},
                                                            {"Access-Control-Request-Method", "POST"}});
  EXPECT_EQ(preflight.status, 204);
  // A missing header reads as an empty string, so the comparison fails and shows it.
  const auto header = [](const Answer& a, const char* name) {
    return std::string(httplib::detail::get_header_value(a.headers, name, 0, ""));
  };
  EXPECT_EQ(header(preflight, "Access-Control-Allow-Origin"), "https://play.example");
  EXPECT_NE(header(preflight, "Access-Control-Allow-Methods").find("POST"), std::string::npos);
  EXPECT_EQ(header(preflight, "Access-Control-Allow-Headers"), "Content-Type");
  // Answers and refusals alike, so the page can read why it was refused.
  EXPECT_EQ(header(post(1, 5), "Access-Control-Allow-Origin"), "https://play.example");
  // "zz" is not a valid player id, so this answer is a refusal, and it must carry the header too.
  EXPECT_EQ(header(send("GET", "/v1/players/zz"), "Access-Control-Allow-Origin"), "https://play.example");
}

TEST_P(ServerTest, ASlowClientIsDisconnectedAndOthersAreServed) {
  serve([](board::ServerOptions& o) {
    o.ioTimeout = std::chrono::milliseconds(200);
    o.keepAliveSeconds = 1;
  });
  RawConnection slow(port);
  // The header promises 40 bytes and only 5 arrive, so the server is left waiting for the other
  // 35.
  ASSERT_TRUE(slow.send("POST /v1/scores HTTP/1.1\r\nHost: x\r\nContent-Length: 40\r\n\r\n{\"pla"));
  // The rest never comes: after the 200 ms read timeout the server refuses the request and
  // closes the connection.
  const std::string reply = slow.readUntilClosed(std::chrono::seconds(10));
  EXPECT_TRUE(slow.closed()) << "the connection was left open";
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 408")) << reply;
  // settleAll() returns the runs it judged: none here, so the half-sent submission left nothing
  // waiting.
  EXPECT_TRUE(board.settleAll(kAccepted).empty());
  EXPECT_EQ(post(1, 5).status, 202);
}

TEST_P(ServerTest, LogsNameRoutesAndFailuresButNoPlayer) {
  serve([](board::ServerOptions& o) { o.accessLog = true; });
  postAccepted(1, 5, {{"name", "Zelda"}});
  send("GET", "/v1/players/" + playerId(1));
  send("PUT", "/v1/players/" + playerId(1), R"({"name": "Link"})");
  // An id with more text after it is refused. Its log line must not repeat the path as it was
  // sent, or the name would show up in it.
  send("GET", "/v1/players/" + playerId(1) + "Zelda");
  // A request's line is written just after its answer has gone out, by whichever of the
  // server's threads took it: the lines may come in another order than the requests.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The lock is released for each sleep, since the server's threads need it to add their lines. It
  // is then held to the end of the test while the lines are read.
  std::unique_lock lock(logMutex);
  while (log.size() < 4 && std::chrono::steady_clock::now() < until) {
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    lock.lock();
  }
  // Four requests, four lines. The check stops the test here if some are missing, as the counts
  // below would then say little.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "POST /v1/scores 202"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "GET /v1/players/:id 200"), 1);
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("Zelda"), std::string::npos) << line;
    EXPECT_EQ(line.find("Link"), std::string::npos) << line;
    EXPECT_EQ(line.find(playerId(1)), std::string::npos) << line;
  }
}

// Runs each test above once for every entry of kBackEnds, so both back ends are held to the same
// answers.
INSTANTIATE_TEST_SUITE_P(BackEnds, ServerTest, testing::ValuesIn(kBackEnds));

// Redis going away and coming back, with the server running all along.
TEST(RedisOutage, TheBoardSays503AndRecoversWhenRedisIsBack) {
  TestBoard board("redis");
  board.serve();
  httplib::Client c = board.client();
  // Without a seq, sending the same body again is a new submission. The second one is therefore
  // answered for the outage and not as a duplicate.
  const std::string body = Json{{"player", playerId(1)}, {"score", 40}, {"record", kRecordText}}.dump();
  ASSERT_EQ(c.Post("/v1/scores", body, "application/json")->status, 202);

  board.redis()->stop();
  const httplib::Result down = c.Post("/v1/scores", body, "application/json");
  EXPECT_EQ(down->status, 503);
  EXPECT_NE(down->body.find("cannot be reached"), std::string::npos);
  EXPECT_EQ(c.Get("/healthz")->status, 503);
  // The top list was not asked for before the outage, so there is no earlier answer to reuse and
  // the request has to reach Redis.
  EXPECT_EQ(c.Get("/v1/top")->status, 503);

  board.redis()->start();
  EXPECT_EQ(c.Get("/healthz")->status, 200);
  // The run taken before the stop must still be waiting in the Redis that came back. Had it been
  // lost, there would be nothing to accept and the player below would be a 404.
  board.settleAll(kAccepted);
  EXPECT_EQ(c.Get("/v1/players/" + playerId(1))->status, 200);
}

}  // namespace
}  // namespace board_test
