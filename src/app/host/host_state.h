#pragma once
// What one host owns: the store, the platform services the game is given, and the runtime.
// Members are declared so that the runtime goes first on destruction (its objects' removal
// hooks may still talk to the services) and the store last.

#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "app/host/best_run.h"
#include "app/host/host.h"
#include "app/host/recording_clock.h"
#include "app/host/run_recorder.h"
#include "platform/prefs/store.h"
#include "platform/runtime/runtime.h"
#include "platform/services/ad_screen.h"
#include "platform/services/clock.h"
#include "platform/services/http_client.h"
#include "platform/services/leaderboard.h"
#include "platform/services/online_board.h"
#include "platform/services/placement_network.h"
#include "platform/services/reachability.h"
#include "platform/services/score_board.h"
#include "platform/services/unit_network.h"
#include "platform/services/vibrator.h"

namespace app {

// Host frames are 1/60 s of unscaled time, as a phone's display refresh.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;
// The finger the host presses controls with; far from the ids scripts give their own touches.
inline constexpr int kControlFinger = 10;
// "until" gives up after this many frames when the script names no limit (10 s of play).
inline constexpr int kDefaultUntilFrames = 600;

struct Host::State {
  explicit State(HostOptions o);

  HostOptions options;
  std::ostream& out;
  std::ostream& err;
  std::unique_ptr<prefs::Store> store;

  services::AdScreen adScreen;
  services::PlacementAdNetwork placement;
  services::UnitAdNetwork unit;
  services::DeviceNetwork device;
  services::ManualClock fixedClock;
  const services::Clock& clock;  // the device's, or fixedClock
  services::MemoryScoreBoard memoryBoard;
  services::ScoreBoard& board;  // options.scores, or memoryBoard
  // With a board address: the online board over the local one, and its connection.
  std::unique_ptr<services::HttpClient> http;
  std::unique_ptr<services::OnlineBoard> online;
  services::Leaderboard leaderboard;
  services::RecordingVibrator vibrator;
  // The run being played, recorded; the clock the game reads, each reading recorded.
  RunRecorder recorder;
  RecordingClock gameClock;
  std::vector<Host::RunScored> scoredListeners;
  BestRun bestRun;
  // A replay's start, for the next scene build to put back; or the launch the next build goes
  // on with (Host::goOnWith), of which it puts back only what a launch keeps across loads.
  std::optional<replay::RunStart> replayStart;
  std::optional<replay::RunStart> launchToGoOn;

  engine::Runtime rt;
  bool started = false;
  bool stopped = false;  // a bad line ends the script
};

}  // namespace app
