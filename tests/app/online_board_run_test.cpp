// The real game, as a process of its own, against a board on loopback that is down while three
// runs fail: killed without warning between the runs and in the middle of a delivery, it still
// brings every score to the board exactly once, in the order the runs ended, once it answers.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "../platform/prefs/temp_folder.h"
#include "support/loopback_port.h"

#ifndef SKYFLING_EXE
#error "SKYFLING_EXE must name the program under test"
#endif

extern char** environ;

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

std::string read(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

template <class Ready>
bool waitFor(Ready ready, std::chrono::milliseconds timeout = 20s) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// `skyfling --headless` reading its script from a pipe, so the test decides when the next line
// comes, and can kill it between two lines.
class Game {
 public:
  Game(const std::string& folder, int boardPort) : out_(folder + "/out" + std::to_string(++launches_)) {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&files, pipeFds[1]);
    posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (out_ + ".err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string prefs = folder + "/prefs.sqlite";
    const std::string board = "http://127.0.0.1:" + std::to_string(boardPort);
    std::vector<std::string> args{SKYFLING_EXE, "--headless", "--script", "-", "--prefs", prefs,
                                  "--board", board};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    close(pipeFds[0]);
    script_ = pipeFds[1];
  }
  ~Game() {
    if (pid_ > 0) kill9();
  }

  void send(const std::string& lines) {
    EXPECT_EQ(write(script_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  // Sends lines and waits until the game has answered a {"log": true} sent after them; the
  // log's lines.
  std::vector<std::string> run(const std::string& lines) {
    const std::size_t answered = logs().size();
    send(lines + "{\"log\": true}\n");
    EXPECT_TRUE(waitFor([&] { return logs().size() > answered; })) << read(out_ + ".err");
    return logs().empty() ? std::vector<std::string>{} : logs().back();
  }
  void kill9() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(script_);
    pid_ = -1;
  }

 private:
  std::vector<std::vector<std::string>> logs() const {
    std::vector<std::vector<std::string>> all;
    std::istringstream lines(read(out_));
    for (std::string line; std::getline(lines, line);) {
      const Json j = Json::parse(line, nullptr, false);
      if (j.is_object() && j.contains("log")) all.push_back(j["log"].get<std::vector<std::string>>());
    }
    return all;
  }

  static inline int launches_ = 0;
  std::string out_;
  pid_t pid_ = -1;
  int script_ = -1;
};

// One throw, released at `fill` of the power bar, flown until the run has surely failed.
std::string throwAt(double fill) {
  return "{\"press\": \"btn_Shoot\"}\n"
         "{\"until\": {\"fill_at_least\": " + std::to_string(fill) +
         ", \"path\": \"shootBar/filler\"}, \"max_frames\": 300}\n"
         "{\"release\": \"btn_Shoot\"}\n"
         "{\"seconds\": 40}\n";
}

const char* const kToTheShootScreen =
    "{\"prefs_set\": {\"key\": \"Demo\", \"int\": 1}}\n"
    "{\"frames\": 2}\n{\"click\": \"ButtonCloseWindow\"}\n{\"frames\": 3}\n"
    "{\"click\": \"Start\"}\n{\"frames\": 240}\n";
const char* const kRetry = "{\"click\": \"btn_Retry\"}\n{\"frames\": 120}\n";

// The meters a run submitted, from its "value to leaderboard:" line.
std::int64_t submitted(const std::vector<std::string>& log) {
  for (const std::string& line : log)
    if (line.starts_with("value to leaderboard:")) return std::stoll(line.substr(21));
  ADD_FAILURE() << "no submission in the log";
  return -1;
}

// A board that writes down every submission that reaches it and counts each number once, as the
// real one does; it can hold its first answer back, so the game can be killed while it waits.
class RecordingBoard {
 public:
  struct Arrival {
    std::string player;
    std::int64_t seq = 0;
    std::int64_t score = 0;
  };

  RecordingBoard(int port, bool holdFirstAnswer) : holdFirst_(holdFirstAnswer) {
    server_.Post("/v1/scores", [this](const httplib::Request& req, httplib::Response& res) {
      const Json in = Json::parse(req.body);
      bool hold = false;
      bool duplicate = false;
      {
        const std::lock_guard lock(mutex_);
        arrivals_.push_back({in["player"], in["seq"], in["score"]});
        duplicate = in["seq"] <= lastSeq_[in["player"]];
        if (!duplicate) lastSeq_[in["player"]] = in["seq"];
        hold = holdFirst_ && arrivals_.size() == 1;
      }
      if (hold) std::this_thread::sleep_for(1500ms);
      res.set_content(Json{{"best", in["score"]}, {"rank", 1}, {"name", in["name"]},
                           {"duplicate", duplicate}}.dump(),
                      "application/json");
    });
    server_.bind_to_port("127.0.0.1", port);
    serving_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~RecordingBoard() {
    server_.stop();
    serving_.join();
  }
  std::vector<Arrival> arrivals() const {
    const std::lock_guard lock(mutex_);
    return arrivals_;
  }
  // The submissions counted: the first arrival of each number.
  std::vector<std::pair<std::int64_t, std::int64_t>> counted() const {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const Arrival& a : arrivals())
      if (out.empty() || a.seq > out.back().first) out.emplace_back(a.seq, a.score);
    return out;
  }

 private:
  bool holdFirst_;
  mutable std::mutex mutex_;
  std::vector<Arrival> arrivals_;
  std::map<std::string, std::int64_t> lastSeq_;
  httplib::Server server_;
  std::thread serving_;
};

TEST(OnlineBoardRun, EveryFailedRunArrivesOnceInOrderThroughKillsAndAnOutage) {
  prefs_test::TempFolder folder;
  // The board is down: nothing listens there yet.
  const int port = test_support::freeLoopbackPort();
  std::vector<std::int64_t> scores;
  {
    Game game(folder.path(""), port);
    game.send(kToTheShootScreen);
    scores.push_back(submitted(game.run(throwAt(0.9))));
    scores.push_back(submitted(game.run(std::string(kRetry) + throwAt(0.5))));
    game.kill9();
  }
  {
    Game game(folder.path(""), port);
    game.send(kToTheShootScreen);
    scores.push_back(submitted(game.run(throwAt(0.7))));
    game.kill9();
  }

  RecordingBoard board(port, /*holdFirstAnswer=*/true);
  {
    // Killed while the board holds the first answer: the game never hears that it arrived.
    Game game(folder.path(""), port);
    game.send("{\"frames\": 1}\n");
    EXPECT_TRUE(waitFor([&] {
      game.send("{\"frames\": 1}\n");
      return !board.arrivals().empty();
    }));
    game.kill9();
  }
  {
    Game game(folder.path(""), port);
    EXPECT_TRUE(waitFor([&] {
      game.send("{\"frames\": 1}\n");
      return board.counted().size() == 3;
    }));
  }

  EXPECT_EQ(board.counted(), (std::vector<std::pair<std::int64_t, std::int64_t>>{
                                 {1, scores[0]}, {2, scores[1]}, {3, scores[2]}}));
  const std::vector<RecordingBoard::Arrival> arrivals = board.arrivals();
  ASSERT_EQ(arrivals.size(), 4u);  // the unanswered first one was sent again, with its number
  EXPECT_EQ(arrivals[1].seq, 1);
  for (const RecordingBoard::Arrival& a : arrivals) EXPECT_EQ(a.player, arrivals[0].player);
  EXPECT_EQ(arrivals[0].player.size(), 32u);
}

}  // namespace
