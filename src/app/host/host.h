#pragma once
// The headless host: the real game scene with no window, driven by a script of JSON lines. Each
// line is one command; queries write one JSON object per line to `out`; warnings go to `out`
// too (as {"warning": ...}); errors go to `err` and name the line number.
//
//   app::Host host(app::HostOptions{});
//   host.runLine(R"({"prefs_set": {"key": "coins", "int": 7}})");
//   host.runLine(R"({"frames": 1})");
//   host.runLine(R"({"query": "coins/coin"})");   // {"query":"coins/coin",...,"text":"07"}
//
// The scene is built at the first command that is not a prefs_set, so prefs written by the
// script's opening lines are what the game starts from. Frames are 1/60 s of unscaled time.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/run_record.h"
#include "platform/prefs/save_lock.h"
#include "platform/prefs/store.h"
#include "platform/services/score_board.h"

namespace engine {
class Runtime;
}
namespace services {
class AdScreen;
class Clock;
class Vibrator;
}

namespace app {

struct HostOptions {
  // The saved progress to play on (the desktop's file, the browser's storage); null: a store in
  // memory (tests).
  std::unique_ptr<prefs::Store> store;
  // Held for as long as the host plays on the store's file: no second copy plays on it.
  std::unique_ptr<prefs::SaveLock> saveLock;
  // The scores kept on this device (the desktop's file beside the store); null: in memory, for
  // the launch only (scripts, tests, the web build).
  std::unique_ptr<services::ScoreBoard> scores;
  // The online leaderboard's address (http://host:port); empty: the store's "board_address"
  // setting, and without one the scores stay on this device.
  std::optional<std::string> boardAddress;
  std::uint32_t seed = 1;
  // The device's clock, which the calendar and the leaderboard's stamps read; not owned, it
  // must outlive the host. Null: a fixed clock that starts at noon on 2025-06-01 at every launch
  // and moves with the frames, so a script gives the same days on every machine (and
  // "clock_advance" moves it).
  const services::Clock* deviceClock = nullptr;
  // The device's vibrator; not owned, it must outlive the host. Null: one that records each
  // pulse for the "vibrations" query.
  services::Vibrator* vibrator = nullptr;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::ostream* out = nullptr;  // query results and warnings; null: std::cout
  std::ostream* err = nullptr;  // errors and store messages; null: std::cerr
};

class Host {
 public:
  explicit Host(HostOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Runs one script line (blank lines are skipped). False after a malformed line or an unknown
  // command: the error, naming the line number, is on `err` and the host stops taking lines.
  bool runLine(std::string_view line);
  // The name of every command a script line may hold ("frames", "click", "ad_ready" ...); the
  // script commands page (docs/script.md) is checked against it.
  static std::vector<std::string> commandNames();
  // Runs every line of the script; 0 when all ran, 2 at the first bad line or when the script
  // could not be read to its end.
  int runScript(std::istream& script);
  // Once a script's lines have run out: 0 at its true end, 2 (the reason on `err`) when reading
  // failed instead.
  int endOfScript(const std::istream& script);
  // Lines taken so far, blank ones included (the number an error names).
  int lineNumber() const { return lineNumber_; }
  // The last error's text, empty when none.
  const std::string& lastError() const { return lastError_; }

  // Builds the scene now when no command has done so yet.
  void start();
  // Runs n frames of 1/60 s unscaled time (building the scene first).
  void frames(int n);
  engine::Runtime& runtime();
  prefs::Store& store();
  // The application went to the background (true) or came back (false): the game's pause
  // hooks hear it (the calendar reads the clock again on the way back).
  void applicationPause(bool paused);
  // The full-screen ad slot both test networks show their ads in (a window draws its card).
  services::AdScreen& adScreen();

  // ---- runs and their records (app/replay/run_record.h) ----
  // Every run is recorded from its scene load on. The record of the run being played, up to the
  // last host frame, with what it reached so far; empty before the scene is built.
  std::vector<std::uint8_t> runRecord() const;
  replay::RunClaims runClaims() const;
  // Host frames started since the run being played began.
  std::uint32_t runFrame() const;
  // Heard at the end of each frame in which the run being played was lost or completed, with
  // its record so far and what it claims (the window and the page keep the best run; the online
  // board sends it with the score the game submitted in that frame). A run revived and lost
  // again is heard again, longer.
  using RunScored = std::function<void(const std::vector<std::uint8_t>& record, const replay::RunClaims& claims)>;
  void onRunScored(RunScored listener);
  // The host keeps the player's best run in the save (app/host/best_run.h), which the main menu
  // offers to watch. The record the game last asked to be shown (the best, or a leaderboard's
  // through RunWatch::watch), once: the window and the page show it in place of play.
  std::optional<std::vector<std::uint8_t>> takeWatchRequest();
  // Replays: loads the scene of `start` now, the host's state put back as it was when its run
  // began; the run's events are the caller's to give, frame by frame (app/replay/run_playback.h).
  // A start that goes on from an earlier load of its launch needs what that launch kept across
  // loads (the calendar): a host that has played a frame of a load of its own has it.
  void replayFrom(const replay::RunStart& start);
  // What this launch has kept across its loads so far (the class-wide fields, the clocks, the
  // calendar, the ads), as a later run's start would hold it. A host closed for a while (the
  // player's game while a recorded run is shown) gives it to the host that takes its place...
  replay::RunStart launchState();
  // ... which goes on with that launch instead of starting one of its own: after a frame of a
  // load of its own (what a launch builds once then exists) the game's scene is loaded again,
  // with what `launch` kept put back, its own store and screen kept. The daily reward a player
  // closed stays closed. Its runs record this later load as replays expect one.
  void goOnWith(const replay::RunStart& launch);

  // What the host owns (host_state.h); named here for the host's own files.
  struct State;

 private:
  friend class Commands;
  void runScored();
  std::unique_ptr<State> s_;
  int lineNumber_ = 0;
  std::string lastError_;
  std::uint64_t saveProblemSubscription_ = 0;
};

}  // namespace app
