// The leaderboard panel on the real pre-menu: without a board, with a board that is down, and
// with one that answers (a loopback server standing in for skyfling-board).

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "../platform/prefs/temp_folder.h"
#include "support/loopback_port.h"
#include "host_driver.h"
#include "platform/controls/canvas.h"
#include "platform/prefs/store.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

using host_test::Driver;
using host_test::Json;

// Two players on the board, this one ranked second; renames are written down.
class AnsweringBoard {
 public:
  AnsweringBoard() {
    server_.Get("/v1/top", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"top": [{"rank": 1, "name": "Ann", "score": 900},
                                  {"rank": 2, "name": "Bea", "score": 450}]})",
                      "application/json");
    });
    server_.Get(R"(/v1/players/(\w+))", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"best": 450, "rank": 2, "name": "Bea"})", "application/json");
    });
    server_.Put(R"(/v1/players/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::lock_guard lock(mutex_);
      renames_.push_back(Json::parse(req.body)["name"]);
      res.set_content(req.body, "application/json");
    });
    server_.Get(R"(/v1/runs/(\w+)/status)", [this](const httplib::Request&, httplib::Response& res) {
      const std::lock_guard lock(mutex_);
      res.set_content(runStatus_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    serving_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~AnsweringBoard() {
    server_.stop();
    serving_.join();
  }
  int port() const { return port_; }
  // What the board answers of any run's status.
  void answerRunStatus(std::string json) {
    const std::lock_guard lock(mutex_);
    runStatus_ = std::move(json);
  }
  std::vector<std::string> renames() const {
    const std::lock_guard lock(mutex_);
    return renames_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread serving_;
  mutable std::mutex mutex_;
  std::vector<std::string> renames_;
  std::string runStatus_ = R"({"status": "pending", "score": 300})";
};

// An answer without a text field reads as an empty string.
std::string text(Driver& d, const std::string& path) {
  return d.ask(R"({"query": "LeaderboardPanel/)" + path + R"("})").value("text", "");
}

// The lower edge of the panel's control at `path` ("" for the panel), in the reference canvas.
float bottomOf(Driver& d, const std::string& path) {
  engine::GameObject* o = d.host().runtime().findPath("LeaderboardPanel" + path);
  controls::Rect::Placed at = o->getComponent<controls::Rect>()->placed();
  return at.centre.y - at.size.y / 2;
}

// Frames until the panel has its answers (real time: the answers come over the network).
void waitForAnswers(Driver& d) {
  // Frames alone may run faster than the network, so each turn also sleeps a little. Running out
  // of time is no failure here: the caller's own checks then meet the text still on the panel.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (text(d, "status") == "Loading..." && std::chrono::steady_clock::now() < until) {
    d.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(BoardScreen, ShowsTheBoardOrSaysWhyNotWithTheLocalBest) {
  AnsweringBoard answering;
  struct Case {
    std::string address;  // the saved setting; empty: none
    std::string status;
    std::string row0;
    std::string standing;
    bool named;
  };
  const Case cases[] = {
      {"", "The leaderboard is offline: scores stay on this device.", "Your best on this device: 321 m", "", false},
      {"http://127.0.0.1:" + std::to_string(test_support::freeLoopbackPort()),
       "The leaderboard is offline right now: scores are sent later.", "Your best on this device: 321 m", "", true},
      {"http://127.0.0.1:" + std::to_string(answering.port()), "", "1.  Ann  900 m",
       "Your best: 450 m, rank 2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    prefs_test::TempFolder folder;
    const std::string path = folder.path("prefs.sqlite");
    {
      std::unique_ptr<prefs::Store> store = prefs::openSqliteStore(path).store;
      store->setInt("myhigh", 321);
      if (!c.address.empty()) store->setString("board_address", c.address);
    }
    Driver d(path);
    d.closeDailyReward();
    EXPECT_FALSE(d.ask(R"({"query": "LeaderboardPanel"})").value("active", true));  // hidden
    ASSERT_TRUE(d.run(R"({"click": "btn_Leaderboard"})"));
    d.frames(2);
    waitForAnswers(d);
    EXPECT_EQ(text(d, "status"), c.status);
    EXPECT_EQ(text(d, "row0"), c.row0);
    EXPECT_EQ(text(d, "standing"), c.standing);
    EXPECT_EQ(text(d, "name").starts_with("Name: Player "), c.named) << text(d, "name");
    // No name to change without a board.
    EXPECT_EQ(d.ask(R"({"query": "LeaderboardPanel/btn_ChangeName"})").value("active", !c.named), c.named);
    // The panel reaches below the last thing it shows, and without a board ends a little below
    // it instead of over a screen of empty rows.
    const float last = bottomOf(d, c.named ? "/btn_ChangeName" : "/row0");
    EXPECT_LT(bottomOf(d, ""), last);
    if (!c.named) {
      EXPECT_GT(bottomOf(d, ""), last - 100);
    }

    ASSERT_TRUE(d.run(R"({"click": "btn_BoardClose"})"));
    d.frames(2);
    EXPECT_FALSE(d.ask(R"({"query": "LeaderboardPanel"})").value("active", true));
  }
}

// The board ranks a run once it has replayed it: the panel says so of the last run sent.
TEST(BoardScreen, TheLastRunIsCheckingThenRankedOrRefused) {
  AnsweringBoard answering;
  struct Case {
    std::string answer;  // the board's status of the run
    std::string status;
  };
  const Case cases[] = {
      {R"({"status": "pending", "score": 300})", "Your 300 m run: checking…"},
      {R"({"status": "accepted", "score": 300, "rank": 4})", "Your 300 m run: rank 4"},
      {R"({"status": "refused", "score": 300, "reason": "the run replays to 12 m, not 300 m"})",
       "Your 300 m run was refused."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    answering.answerRunStatus(c.answer);
    prefs_test::TempFolder folder;
    const std::string path = folder.path("prefs.sqlite");
    {
      std::unique_ptr<prefs::Store> store = prefs::openSqliteStore(path).store;
      store->setString("board_address", "http://127.0.0.1:" + std::to_string(answering.port()));
      store->setString("board_last_run", std::string(32, 'a') + " 300");
    }
    Driver d(path);
    d.closeDailyReward();
    ASSERT_TRUE(d.run(R"({"click": "btn_Leaderboard"})"));
    d.frames(2);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (text(d, "status") != c.status && std::chrono::steady_clock::now() < until) {
      d.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(text(d, "status"), c.status);
  }
}

// The real game on a store that names the answering board, past the daily reward.
struct OnTheAnsweringBoard {
  OnTheAnsweringBoard() { d.closeDailyReward(); }
  // The store's path, the board's address saved in it before the game opens it.
  static std::string naming(const AnsweringBoard& board, const prefs_test::TempFolder& folder) {
    const std::string path = folder.path("prefs.sqlite");
    // The temporary store is gone at the end of this statement, before the path reaches the
    // driver.
    prefs::openSqliteStore(path).store->setString("board_address",
                                                  "http://127.0.0.1:" + std::to_string(board.port()));
    return path;
  }
  // The order of these members matters: the driver's initializer needs the board's port and the
  // folder's path. Destruction runs backwards, so the game closes before its folder and board go.
  AnsweringBoard answering;
  prefs_test::TempFolder folder;
  Driver d{naming(answering, folder)};
};

TEST(BoardScreen, TheNameChangesByButtonOrByTypingAndReachesTheBoard) {
  OnTheAnsweringBoard on;
  Driver& d = on.d;
  AnsweringBoard& answering = on.answering;
  ASSERT_TRUE(d.run(R"({"click": "btn_Leaderboard"})"));
  d.frames(2);
  ASSERT_TRUE(d.run(R"({"click": "btn_ChangeName"})"));
  d.frames(2);
  EXPECT_EQ(text(d, "name"), "Name: Swift Falcon");
  ASSERT_TRUE(d.run(R"({"call": "BoardScreen.SetName", "args": ["Ann-2"]})"));
  d.frames(1);
  EXPECT_EQ(text(d, "name"), "Name: Ann-2");
  // The angle brackets are refused: the name stays Ann-2 and the status gives the reason.
  ASSERT_TRUE(d.run(R"({"call": "BoardScreen.SetName", "args": ["<script>"]})"));
  d.frames(1);
  EXPECT_EQ(text(d, "name"), "Name: Ann-2");
  EXPECT_NE(text(d, "status").find("only letters"), std::string::npos);

  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (answering.renames().size() < 2 && std::chrono::steady_clock::now() < until) d.frames(1);
  // The list is compared whole, so both the order of arrival and the absence of the refused name
  // count.
  EXPECT_EQ(answering.renames(), (std::vector<std::string>{"Swift Falcon", "Ann-2"}));
  EXPECT_EQ(d.host().store().getString("board_name"), "Ann-2");
}

TEST(BoardScreen, ANameTypedOnThePanelKeepsToTheBoardsRules) {
  OnTheAnsweringBoard on;
  Driver& d = on.d;
  AnsweringBoard& answering = on.answering;
  // Typing with no field open is lost, and the script hears so.
  EXPECT_TRUE(d.ask(R"({"type": "x"})").contains("warning"));
  ASSERT_TRUE(d.run(R"({"click": "btn_Leaderboard"})"));
  d.frames(2);
  waitForAnswers(d);
  const std::string before = text(d, "name");

  ASSERT_TRUE(d.run(R"({"click": "btn_EditName"})"));
  d.frames(3);
  EXPECT_EQ(text(d, "name"), before + "_");
  EXPECT_EQ(text(d, "status"), "Type your name, then press Enter.");
  // Twenty is more than the 16 characters a name can have, so the field ends up empty whatever
  // name it began with.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(d.run(R"({"key": "backspace"})"));
  // Only the board's characters are taken, and no more than 16 of them.
  ASSERT_TRUE(d.run(R"({"type": "Ann;\u00e9 Lee"})"));
  // The semicolon and the accented letter were dropped, leaving the 7 characters of "Ann Lee".
  // Nine places remain, so 0 to 8 fit and the 9 is lost.
  ASSERT_TRUE(d.run(R"({"type": "0123456789"})"));
  d.frames(1);
  EXPECT_EQ(text(d, "name"), "Name: Ann Lee012345678_");
  ASSERT_TRUE(d.run(R"({"key": "enter"})"));
  d.frames(1);
  EXPECT_EQ(text(d, "name"), "Name: Ann Lee012345678");
  EXPECT_EQ(d.host().store().getString("board_name"), "Ann Lee012345678");

  // A name the board would refuse stays open to be mended; Escape leaves the name as it was.
  ASSERT_TRUE(d.run(R"({"click": "btn_EditName"})"));
  d.frames(3);
  // Nine backspaces take off the digits and leave "Ann Lee"; the space typed next becomes a
  // trailing one.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(d.run(R"({"key": "backspace"})"));
  ASSERT_TRUE(d.run(R"({"type": " "})"));
  ASSERT_TRUE(d.run(R"({"key": "enter"})"));
  d.frames(1);
  EXPECT_EQ(text(d, "name"), "Name: Ann Lee _");
  EXPECT_NE(text(d, "status").find("must not start or end with a space"), std::string::npos) << text(d, "status");
  ASSERT_TRUE(d.run(R"({"key": "escape"})"));
  d.frames(1);
  EXPECT_EQ(text(d, "name"), "Name: Ann Lee012345678");
  EXPECT_TRUE(d.ask(R"({"key": "enter"})").contains("warning"));  // the field is closed

  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (answering.renames().empty() && std::chrono::steady_clock::now() < until) d.frames(1);
  // One entry only: neither the name refused at Enter nor the edit dropped with Escape was sent.
  EXPECT_EQ(answering.renames(), (std::vector<std::string>{"Ann Lee012345678"}));
}

}  // namespace
