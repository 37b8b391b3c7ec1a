#include "app/host/host.h"

#include <iostream>

#include "app/host/host_extras_calendar.h"
#include "app/host/host_state.h"
#include "app/host/run_start.h"
#include "app/host/script_file.h"
#include "game/ads/ads.h"
#include "game/audio/vibration.h"
#include "game/core/game_manager.h"
#include "game/looks/skin_manager.h"
#include "game/progress/leader_board.h"
#include "game/progress/reward_calendar.h"
#include "game/progress/run_watch.h"
#include "game/progress/score_manager.h"
#include "game/progress/whole_meters.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "game/ui/ui_manager.h"
#include "platform/controls/ui.h"
#include "platform/input/input.h"
#include "platform/services/ad_settings.h"
#include "scene/current_run.h"
#include "scene/game_scene.h"

namespace app {
namespace {

services::TestNetworkSettings networkSettings(std::uint32_t seed) {
  services::TestNetworkSettings s;
  s.seed = seed;
  return s;
}

// Noon on a fixed day: the same script gives the same calendar days on every machine.
services::DateTime startOfRun() {
  return *services::DateTime::fromParts(2025, 6, 1, 12, 0, 0);
}

// The player hears of a store that cannot be used as it is on `err`: each value that cannot be
// used once, and saving that fails once when it starts failing (and once when it works again).
// Returns the subscription to take back when the host goes.
GameEvent<const std::string&>::Id reportStoreTrouble(Host::State& s) {
  s.store->setWarningSink([&err = s.err](const std::string& warning) {
    err << "skyfling: warning: " << warning << "\n" << std::flush;
  });
  return PlayerPrefs::onSaveProblem().add([&err = s.err](const std::string& cause) {
    if (cause.empty())
      err << "skyfling: progress is saved again\n" << std::flush;
    else
      err << "skyfling: progress cannot be saved: " << PlayerPrefs::store().lastError() << "\n" << std::flush;
  });
}

// The online board when an address is given or saved; null keeps the scores on this device.
// Its lines go to `err`: they tell of the network, not of the game.
std::unique_ptr<services::OnlineBoard> openOnlineBoard(Host::State& s) {
  const std::string text = s.options.boardAddress
                               ? *s.options.boardAddress
                               : s.store->getString(services::OnlineBoardKeys::kAddress);
  if (text.empty()) return nullptr;
  const std::optional<std::string> address = services::boardAddress(text);
  if (!address) {
    s.err << "skyfling: the leaderboard address is not an http:// or https:// address; scores stay"
             " on this device\n";
    return nullptr;
  }
  s.http = services::openHttpClient();
  return std::make_unique<services::OnlineBoard>(
      *s.store, *s.http, s.board, *address,
      [&err = s.err](std::string_view line) { err << "skyfling: " << line << "\n" << std::flush; });
}

// Each scene build begins a new run's record (a replay's start put back first), the reports
// still queued for the next frame its first events.
void beginRun(Host::State& s, int sceneIndex) {
  if (s.replayStart) applyRunStart(s, *std::exchange(s.replayStart, std::nullopt));
  if (s.launchToGoOn) applyLaunchState(s, *std::exchange(s.launchToGoOn, std::nullopt));
  replay::RunStart start = captureRunStart(s, sceneIndex, !s.recorder.recording());
  s.recorder.begin(std::move(start), PlayerPrefs::GetCount(prefs_keys::coins));
  for (const input::Touch& waiting : s.rt.service<input::Input>().pendingReports()) s.recorder.touch(waiting);
}

class RunStartWatch : public engine::Service {
 public:
  explicit RunStartWatch(engine::Runtime&) {}
  void sceneBuilding(int index) override {
    if (state) beginRun(*state, index);
  }
  Host::State* state = nullptr;
};

// Hands the outside events the game takes to the recorder as they come.
void recordInputs(Host::State& s) {
  auto& in = s.rt.service<input::Input>();
  in.setTouchListener([&r = s.recorder](const input::Touch& report) { r.touch(report); });
  in.text().setListener([&r = s.recorder](const input::TextEdit& edit) { r.edit(edit); });
  s.adScreen.setFinishListener([&r = s.recorder](services::AdResult result) { r.adEnd(result); });
  s.rt.service<RunStartWatch>().state = &s;
}

// A new host is a new launch: class-wide fields start from their launch values.
void resetLaunchState() {
  Ui_Manager::isRestart = false;
  GameManager::isAdSeen = false;
  SkinManager::colorNo = 0;
}

// The loaded run's state; Loading while no game scene is loaded.
GameStates runState(engine::Runtime& rt) {
  const RunContext* run = scene::currentRun(rt);
  return run ? run->flow().state() : GameStates::Loading;
}

}  // namespace

Host::State::State(HostOptions o)
    : options(std::move(o)),
      out(options.out ? *options.out : std::cout),
      err(options.err ? *options.err : std::cerr),
      store(options.store ? std::move(options.store) : prefs::openMemoryStore()),
      placement(adScreen, services::AdSettings{}.placements(), networkSettings(options.seed)),
      unit(adScreen, networkSettings(options.seed + 1)),
      fixedClock(startOfRun()),
      clock(options.deviceClock ? *options.deviceClock : fixedClock),
      board(options.scores ? *options.scores : memoryBoard),
      online(openOnlineBoard(*this)),
      leaderboard(online ? static_cast<services::ScoreBoard&>(*online) : board, clock,
                  [this](std::string_view line) { rt.log().info(line); }),
      gameClock(clock, recorder),
      bestRun(*store),
      rt(options.seed) {}

Host::Host(HostOptions options) : s_(std::make_unique<State>(std::move(options))) {
  resetLaunchState();
  PlayerPrefs::install(s_->store.get());
  saveProblemSubscription_ = reportStoreTrouble(*s_);
  Vibration::install(s_->options.vibrator ? s_->options.vibrator : &s_->vibrator);
  LeaderBoard::installService(&s_->leaderboard);
  _Ads::installNetworks({&s_->placement, &s_->unit, &s_->device});
  s_->rt.service<controls::Ui>().setScreenSize(static_cast<float>(s_->options.screenWidth),
                                                 static_cast<float>(s_->options.screenHeight));
  scene::registerGame(s_->rt);
  installCalendarServices(*s_);
  recordInputs(*s_);
  RunWatch::install(&s_->bestRun);
}

Host::~Host() {
  // Quitting: what was written is made durable before the store closes.
  if (s_) PlayerPrefs::Save();
  // The scene goes first (the runtime is the state's last member), while everything it was
  // given still exists; only then are the services taken back.
  s_.reset();
  removeCalendarServices();
  RunWatch::install(nullptr);
  _Ads::installNetworks({});
  LeaderBoard::installService(nullptr);
  Vibration::install(nullptr);
  PlayerPrefs::onSaveProblem().remove(saveProblemSubscription_);
  PlayerPrefs::install(nullptr);
}

void Host::start() {
  if (s_->started) return;
  s_->started = true;
  s_->rt.loadSceneNow(scene::kGameScene);
}

void Host::frames(int n) {
  start();
  for (int i = 0; i < n; ++i) {
    s_->placement.pump(kFrameSeconds);
    s_->unit.pump(kFrameSeconds);
    s_->leaderboard.pump();
    s_->fixedClock.advanceSeconds(kFrameSeconds);
    s_->recorder.screen(screenShapeOf(s_->rt));
    s_->recorder.frameStarting();
    // A full-screen ad stops the game while it covers the screen.
    if (s_->adScreen.busy()) continue;
    const bool running = runState(s_->rt) == GameStates::Running;
    s_->rt.frame(kFrameSeconds);
    const GameStates after = runState(s_->rt);
    if (running && (after == GameStates::LevelFailed || after == GameStates::LevelComplete)) runScored();
  }
}

replay::RunClaims Host::runClaims() const {
  replay::RunClaims c;
  c.frames = s_->recorder.frame();
  if (const ScoreManager* score = ScoreManager::instance) {
    c.distance = wholeMeters(score->meterScore);
    c.coins = score->coins - s_->recorder.startCoins();
  }
  c.ending = static_cast<std::uint8_t>(runState(s_->rt));
  return c;
}

std::vector<std::uint8_t> Host::runRecord() const { return s_->recorder.record(runClaims()); }

std::uint32_t Host::runFrame() const { return s_->recorder.frame(); }

void Host::onRunScored(RunScored listener) { s_->scoredListeners.push_back(std::move(listener)); }

void Host::runScored() {
  replay::RunClaims claims = runClaims();
  std::vector<std::uint8_t> record = s_->recorder.record(claims);
  if (record.empty()) return;
  s_->bestRun.scored(record, claims);
  // The score the game submitted in this frame goes to the online board with its record.
  if (s_->online) s_->online->attachRecord(record, claims.distance);
  for (const RunScored& listener : s_->scoredListeners) listener(record, claims);
}

std::optional<std::vector<std::uint8_t>> Host::takeWatchRequest() { return s_->bestRun.takeRequest(); }

void Host::replayFrom(const replay::RunStart& from) {
  s_->replayStart = from;
  s_->rt.seedNextScene(from.seed);
  s_->started = true;
  s_->rt.loadSceneNow(static_cast<int>(from.scene));
}

replay::RunStart Host::launchState() {
  start();
  return captureRunStart(*s_, s_->rt.activeScene(), false);
}

void Host::goOnWith(const replay::RunStart& launch) {
  // The first load builds what a launch builds once (the calendar); the second puts back what
  // the launch had made of it.
  frames(1);
  s_->launchToGoOn = launch;
  s_->rt.loadSceneNow(scene::kGameScene);
}

engine::Runtime& Host::runtime() { return s_->rt; }

prefs::Store& Host::store() { return *s_->store; }

void Host::applicationPause(bool paused) {
  s_->recorder.pause(paused);
  if (RewardCalendar* calendar = RewardCalendar::instance) calendar->OnApplicationPause(paused);
  // A paused game may be closed by the system without another word.
  if (paused) PlayerPrefs::Save();
}

services::AdScreen& Host::adScreen() { return s_->adScreen; }

int Host::runScript(std::istream& script) {
  std::string line;
  while (readScriptLine(script, line))
    if (!runLine(line)) return 2;
  return endOfScript(script);
}

int Host::endOfScript(const std::istream& script) {
  // A failed read ends the line loop just as the end of the file does; only the stream knows.
  if (!script.bad()) return 0;
  lastError_ = "the script could not be read after line " + std::to_string(lineNumber_);
  s_->err << "skyfling: " << lastError_ << "\n" << std::flush;
  return 2;
}

}  // namespace app
