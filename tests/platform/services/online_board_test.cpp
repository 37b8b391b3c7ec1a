// The online board's queue and identity over a network the test answers by hand: scores go out
// in order, once each, with their runs' records, whenever the board answers; nothing is lost to a
// failure or a restart. The board's verdict on the last run is asked for until it comes; its best
// run can be fetched to be watched.

#include "platform/services/online_board.h"

#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>

#include "board_protocol.h"
#include "platform/prefs/store.h"

namespace services {
namespace {

using Json = nlohmann::json;

// Requests wait here until the test answers them; answers run at the next poll, as a real
// client's do.
class HandAnsweredHttp final : public HttpClient {
 public:
  void send(HttpRequest request, Done done) override {
    open.push_back({std::move(request), std::move(done)});
  }
  void poll() override {
    auto ready = std::move(answered);
    answered.clear();
    for (auto& [done, response] : ready) done(response);
  }
  // Answers the oldest open request.
  HttpRequest answer(int status, Json body = Json::object()) {
    EXPECT_FALSE(open.empty());
    auto [request, done] = std::move(open.front());
    open.pop_front();
    answered.emplace_back(std::move(done), HttpResponse{status, status ? body.dump() : "", "refused"});
    return request;
  }

  std::deque<std::pair<HttpRequest, Done>> open;
  std::vector<std::pair<Done, HttpResponse>> answered;
};

constexpr const char* kAddress = "http://board.test:8787";

class OnlineBoardTest : public testing::Test {
 protected:
  std::unique_ptr<prefs::Store> store = prefs::openMemoryStore();
  HandAnsweredHttp http;
  MemoryScoreBoard local;
  double now = 1000;
  std::vector<std::string> lines;
  std::unique_ptr<OnlineBoard> board = open();

  // The game launched again over the same store.
  std::unique_ptr<OnlineBoard> open() {
    return std::make_unique<OnlineBoard>(
        *store, http, local, kAddress, [this](std::string_view l) { lines.emplace_back(l); },
        [this] { return now; });
  }

  // A run lost at `score` meters, as the host hands it over: the score, then its record.
  void submit(std::int64_t score) {
    std::string error;
    ASSERT_TRUE(board->record(Submission{score, DateTime::minValue()}, error)) << error;
    board->attachRecord(recordOf(score), score);
  }
  static std::vector<std::uint8_t> recordOf(std::int64_t score) {
    const std::string text = "run of " + std::to_string(score) + " m";
    return {text.begin(), text.end()};
  }

  // The queue's numbers and scores.
  std::vector<std::pair<std::int64_t, std::int64_t>> numbers() const {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const QueuedScore& q : board->queue()) out.emplace_back(q.seq, q.score);
    return out;
  }

  // Answers the open submission as the board does (its run taken as `run`); what was sent.
  Json deliver(int status = 202, const std::string& run = kRun) {
    const HttpRequest sent = http.answer(status, Json{{"run", run}, {"status", "pending"}, {"duplicate", false}});
    board->pump();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, std::string(kAddress) + "/v1/scores");
    return Json::parse(sent.body);
  }
  static constexpr const char* kRun = "0123456789abcdef0123456789abcdef";
};

TEST_F(OnlineBoardTest, ScoresGoOutInOrderOneAtATimeEachWithItsOwnNumber) {
  submit(120);
  submit(80);
  submit(300);
  board->pump();
  ASSERT_EQ(http.open.size(), 1u);  // one in flight

  std::vector<std::pair<std::int64_t, std::int64_t>> arrived;
  for (int i = 0; i < 3; ++i) {
    const Json sent = deliver();
    EXPECT_EQ(sent["player"], board->player());
    EXPECT_EQ(sent["name"], board->playerName());
    arrived.emplace_back(sent["seq"], sent["score"]);
  }
  EXPECT_EQ(arrived, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 120}, {2, 80}, {3, 300}}));
  EXPECT_TRUE(board->queue().empty());
  EXPECT_TRUE(http.open.empty());
  EXPECT_EQ(store->getString(OnlineBoardKeys::kQueue), "");
  EXPECT_EQ(local.submissions().size(), 3u);  // the device keeps its own record too
  EXPECT_EQ(board->best(), 300);
}

TEST_F(OnlineBoardTest, EachScoreGoesWithItsRunsRecordAndOnlyWithIt) {
  submit(120);
  board->pump();
  const Json sent = deliver();
  const std::vector<std::uint8_t> expected = recordOf(120);
  EXPECT_EQ(board_protocol::decodeBase64(sent["record"].get<std::string>()), expected);
  EXPECT_FALSE(store->hasKey(std::string(OnlineBoardKeys::kRecordPrefix) + "1"));  // delivered: forgotten

  // A score whose record never comes (a run too long to keep), and a record of other meters.
  std::string error;
  lines.clear();
  board->record(Submission{50, DateTime::minValue()}, error);
  board->record(Submission{70, DateTime::minValue()}, error);
  board->attachRecord(recordOf(71), 71);
  submit(90);
  board->pump();
  EXPECT_EQ(deliver()["score"], 90);
  ASSERT_EQ(lines.size(), 3u);  // the mismatch, and each score not sent
  EXPECT_NE(lines[0].find("reached 71 m, its score 70 m"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("score 50 has no record"), std::string::npos) << lines[1];
}

TEST_F(OnlineBoardTest, AFailedSendIsRetriedLaterWithTheSameNumber) {
  submit(42);
  board->pump();
  struct Failure {
    int status;
    double waitSeconds;  // before the next try
  };
  // No answer, the board's storage down, a rate limit: each one waits longer, up to a minute.
  const Failure failures[] = {{0, 1}, {503, 2}, {429, 4}, {0, 8}, {0, 16}, {0, 32}, {0, 60}, {0, 60}};
  for (const Failure& f : failures) {
    const Json sent = deliver(f.status);
    EXPECT_EQ(sent["seq"], 1);
    now += f.waitSeconds - 0.1;
    board->pump();
    EXPECT_TRUE(http.open.empty()) << f.status;
    now += 0.1;
    board->pump();
    EXPECT_EQ(http.open.size(), 1u) << f.status;
  }
  EXPECT_EQ(deliver()["seq"], 1);
  EXPECT_TRUE(board->queue().empty());
  // One line when the board stops answering, one when it answers again: no line per retry.
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(OnlineBoardTest, ASubmissionTheBoardRefusesForGoodIsDroppedAndTheNextGoesOut) {
  submit(10);
  submit(20);
  board->pump();
  deliver(400);
  EXPECT_EQ(numbers(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 20}}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("refused score 10"), std::string::npos);
  EXPECT_EQ(board->view().lastRun, (BoardView::LastRun{10, BoardView::LastRun::Verdict::Refused, 0}));
  board->pump();
  EXPECT_EQ(deliver()["score"], 20);
}

// A counter edited far ahead (or a long spell offline that let many low scores go) numbers the
// queue past what the board takes; its answer names the last number it has seen.
TEST_F(OnlineBoardTest, AQueueNumberedFarAheadIsNumberedOnFromTheBoardsLast) {
  store->setInt(OnlineBoardKeys::kLastSeq, 5000);
  board = open();
  submit(10);
  submit(20);
  board->pump();
  EXPECT_EQ(Json::parse(http.answer(409, Json{{"error", "too far"}, {"last_seq", 7}}).body)["seq"], 5001);
  board->pump();
  EXPECT_EQ(numbers(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{8, 10}, {9, 20}}));
  EXPECT_EQ(store->getString(OnlineBoardKeys::kQueue), "8:10 9:20");
  EXPECT_EQ(deliver()["seq"], 8);  // at once, no wait
  submit(30);
  EXPECT_EQ(numbers().back(), (std::pair<std::int64_t, std::int64_t>{10, 30}));
  http.open.clear();  // the game is closed with the next one in flight
  board = open();
  EXPECT_EQ(numbers(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{9, 20}, {10, 30}}));
  EXPECT_EQ(board->queue().front().record, board_protocol::encodeBase64(recordOf(20)));

  // A 409 that names no number is a failure like any other: retried later, unchanged.
  board->pump();
  http.answer(409, Json{{"error", "?"}});
  board->pump();
  EXPECT_EQ(numbers().front(), (std::pair<std::int64_t, std::int64_t>{9, 20}));
  EXPECT_TRUE(std::none_of(http.open.begin(), http.open.end(), [](const auto& o) { return o.first.method == "POST"; }));
}

TEST_F(OnlineBoardTest, TheQueueAndThePlayerSurviveARestart) {
  submit(7);
  submit(9);
  board->pump();
  http.open.clear();  // the game is killed with the first one in flight
  const std::string player = board->player();
  board = open();
  EXPECT_EQ(board->player(), player);
  EXPECT_EQ(numbers(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 7}, {2, 9}}));
  submit(11);
  EXPECT_EQ(numbers().back(), (std::pair<std::int64_t, std::int64_t>{3, 11}));
  board->pump();
  const Json resent = deliver();
  EXPECT_EQ(resent["seq"], 1);  // the board counts it once
  EXPECT_EQ(board_protocol::decodeBase64(resent["record"].get<std::string>()), recordOf(7));
}

TEST_F(OnlineBoardTest, ASavedQueueOrIdentityThatWasTamperedWithIsCheckedOnReading) {
  struct Case {
    const char* queue;
    int lastSeq;
    std::vector<std::pair<std::int64_t, std::int64_t>> kept;
    std::int64_t nextSeq;
  };
  const Case cases[] = {
      {"1:10 2:20", 2, {{1, 10}, {2, 20}}, 3},
      {"1:10 x:5 3:-4 4:99999999999 5:30 2:20", 5, {{1, 10}, {5, 30}}, 6},  // out of order too
      {"7:10", 2, {{7, 10}}, 8},  // the counter edited back: numbers are never given twice
      {"", -5, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    store->setString(OnlineBoardKeys::kQueue, c.queue);
    store->setInt(OnlineBoardKeys::kLastSeq, c.lastSeq);
    board = open();
    EXPECT_EQ(numbers(), c.kept);
    submit(1);
    EXPECT_EQ(board->queue().back().seq, c.nextSeq);
  }

  const std::string player = board->player();
  EXPECT_EQ(player.size(), 32u);
  store->setString(OnlineBoardKeys::kPlayer, "'; DROP TABLE players; --");
  store->setString(OnlineBoardKeys::kName, "<b>bold</b>");
  lines.clear();
  board = open();
  EXPECT_NE(board->player(), player);
  EXPECT_EQ(board->player().size(), 32u);
  EXPECT_EQ(store->getString(OnlineBoardKeys::kPlayer), board->player());
  EXPECT_EQ(board->playerName(), "Player " + board->player().substr(0, 4));
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(OnlineBoardTest, AFullQueueLetsTheLowestScoreGo) {
  for (std::size_t i = 0; i < OnlineBoard::kQueueLimit; ++i) submit(i == 5 ? 1 : 100 + i);
  submit(50);
  ASSERT_EQ(board->queue().size(), OnlineBoard::kQueueLimit);
  EXPECT_EQ(std::count_if(board->queue().begin(), board->queue().end(),
                          [](const QueuedScore& q) { return q.score == 1; }),
            0);
  EXPECT_EQ(numbers().back(), (std::pair<std::int64_t, std::int64_t>{OnlineBoard::kQueueLimit + 1, 50}));
  // Its record went with it.
  EXPECT_FALSE(store->hasKey(std::string(OnlineBoardKeys::kRecordPrefix) + "6"));
  EXPECT_TRUE(store->hasKey(std::string(OnlineBoardKeys::kRecordPrefix) + "7"));
}

TEST_F(OnlineBoardTest, TheScreensViewIsTheTopAndThePlayersStanding) {
  struct Case {
    int topStatus;
    int playerStatus;
    BoardView::Status shows;
    bool onTheBoard;
  };
  const Case cases[] = {
      {200, 200, BoardView::Status::Ready, true},
      {200, 404, BoardView::Status::Ready, false},  // no score sent yet
      {0, 0, BoardView::Status::Unreachable, false},
      {200, 503, BoardView::Status::Unreachable, false},
  };
  for (const Case& c : cases) {
    board = open();
    board->refresh();
    board->refresh();  // one refresh at a time
    ASSERT_EQ(http.open.size(), 2u);
    EXPECT_EQ(board->view().status, BoardView::Status::Loading);
    const Json top{{"top", {{{"rank", 1}, {"name", "Ann"}, {"score", 900}},
                            {{"rank", 2}, {"name", "\u001b[31m"}, {"score", 800}}}}};
    EXPECT_EQ(http.answer(c.topStatus, top).url, std::string(kAddress) + "/v1/top?n=10");
    EXPECT_EQ(http.answer(c.playerStatus, {{"best", 40}, {"rank", 7}}).url,
              std::string(kAddress) + "/v1/players/" + board->player());
    board->pump();
    EXPECT_EQ(board->view().status, c.shows);
    EXPECT_EQ(board->view().player.has_value(), c.onTheBoard);
    if (c.topStatus == 200) {
      EXPECT_EQ(board->view().top, (std::vector<BoardView::Entry>{{1, "Ann", 900}, {2, "?", 800}}));
    }
  }
}

TEST_F(OnlineBoardTest, ANameIsCheckedKeptAndSentWithTheNextScore) {
  struct Case {
    std::string name;
    bool taken;
  };
  const Case cases[] = {{"Ann-2.x", true}, {"", false}, {"seventeen letters", false},
                        {"Bob'; DROP", false}, {" Ann", false}, {"Zoë", false}};
  for (const Case& c : cases) {
    const std::string before = board->playerName();
    const std::string problem = board->rename(c.name);
    EXPECT_EQ(problem.empty(), c.taken) << c.name;
    EXPECT_EQ(board->playerName(), c.taken ? c.name : before) << c.name;
  }
  ASSERT_EQ(http.open.size(), 1u);
  EXPECT_EQ(http.open.front().first.method, "PUT");
  EXPECT_EQ(Json::parse(http.open.front().first.body), (Json{{"name", "Ann-2.x"}}));
  http.answer(404);  // the board does not know the player yet

  EXPECT_EQ(open()->playerName(), "Ann-2.x");
  submit(5);
  board->pump();
  EXPECT_EQ(deliver()["name"], "Ann-2.x");
}

TEST_F(OnlineBoardTest, ATakenRunIsCheckedUntilItsVerdictComes) {
  using Verdict = BoardView::LastRun::Verdict;
  submit(300);
  board->pump();
  deliver();
  EXPECT_EQ(board->view().lastRun, (BoardView::LastRun{300, Verdict::Checking, 0}));
  const std::string status = std::string(kAddress) + "/v1/runs/" + kRun + "/status";
  struct Check {
    double after;  // seconds since the last answer
    int status;
    Json answer;
    Verdict verdict;
  };
  const Check checks[] = {
      {1, 200, {{"status", "pending"}, {"score", 300}}, Verdict::Checking},
      {2, 0, {}, Verdict::Checking},  // no answer: asked again later
      {4, 200, {{"status", "accepted"}, {"score", 300}, {"rank", 4}}, Verdict::Accepted},
  };
  for (const Check& c : checks) {
    now += c.after - 0.1;
    board->pump();
    EXPECT_TRUE(http.open.empty()) << c.after;
    now += 0.1;
    board->pump();
    ASSERT_EQ(http.open.size(), 1u) << c.after;
    EXPECT_EQ(http.answer(c.status, c.answer).url, status);
    board->pump();
    EXPECT_EQ(board->view().lastRun->verdict, c.verdict);
  }
  EXPECT_EQ(board->view().lastRun, (BoardView::LastRun{300, Verdict::Accepted, 4}));
  now += 100;
  board->pump();
  EXPECT_TRUE(http.open.empty()) << "a verdict is final";

  // The next launch asks again, with the view: the rank may have changed.
  board = open();
  EXPECT_EQ(board->view().lastRun, (BoardView::LastRun{300, Verdict::Checking, 0}));
  board->refresh();
  ASSERT_EQ(http.open.size(), 3u);
  EXPECT_EQ(http.open.front().first.url, status);
  http.answer(200, {{"status", "refused"}, {"score", 300}, {"reason", "the run replays to 12 m"}});
  http.answer(200, {{"top", Json::array()}});
  http.answer(404);
  board->pump();
  EXPECT_EQ(board->view().lastRun, (BoardView::LastRun{300, Verdict::Refused, 0}));
}

TEST_F(OnlineBoardTest, TheBoardsBestRunIsFetchedToBeWatched) {
  std::vector<std::vector<std::uint8_t>> fetched;
  const auto fetch = [&] { board->fetchBestRun([&](std::vector<std::uint8_t> r) { fetched.push_back(std::move(r)); }); };
  fetch();
  EXPECT_EQ(http.answer(200, {{"top", {{{"rank", 1}, {"name", "Ann"}, {"score", 900}, {"run", kRun}}}}}).url,
            std::string(kAddress) + "/v1/top?n=1");
  board->pump();
  const std::vector<std::uint8_t> record = recordOf(900);
  EXPECT_EQ(http.answer(200, {{"run", kRun}, {"record", board_protocol::encodeBase64(record)}}).url,
            std::string(kAddress) + "/v1/runs/" + kRun);
  board->pump();
  // An empty board, one that cannot be reached, and a record that is not base64.
  fetch();
  http.answer(200, {{"top", Json::array()}});
  board->pump();
  fetch();
  http.answer(0);
  board->pump();
  fetch();
  http.answer(200, {{"top", {{{"rank", 1}, {"name", "Ann"}, {"score", 900}, {"run", kRun}}}}});
  board->pump();
  http.answer(200, {{"run", kRun}, {"record", "not base64!"}});
  board->pump();
  EXPECT_EQ(fetched, (std::vector<std::vector<std::uint8_t>>{record, {}, {}, {}}));
}

TEST(BoardAddress, OnlyWebAddressesAreTaken) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"http://127.0.0.1:8787", "http://127.0.0.1:8787"},
      {"https://board.example/skyfling/", "https://board.example/skyfling"},
      {"file:///etc/passwd", std::nullopt},
      {"ftp://board.example", std::nullopt},
      {"http://", std::nullopt},
      {"http:///path", std::nullopt},
      {"http://a b", std::nullopt},
      {"http://board.example/?x=1", std::nullopt},
      {"board.example:8787", std::nullopt},
      {"http://[::1]:8787/", "http://[::1]:8787"},
      {"http://[::1]", "http://[::1]"},
      {"http://127.0.0.1:99999", std::nullopt},
      {"http://127.0.0.1:-1", std::nullopt},
      {"http://127.0.0.1:0", std::nullopt},
      {"http://127.0.0.1:", std::nullopt},
      {"http://[::1", std::nullopt},
      {"http://[::1]8787", std::nullopt},
      {"http://[]:8787", std::nullopt},
      {"http://a]b:8787", std::nullopt},
      {"http://:8787", std::nullopt},
  };
  for (const auto& [text, address] : cases) EXPECT_EQ(boardAddress(text), address) << text;
}

}  // namespace
}  // namespace services
