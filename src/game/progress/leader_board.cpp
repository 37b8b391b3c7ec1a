/*
 * Passes run distances to an installed leaderboard service and fetches its best run for RunWatch.
 * Awake subscribes Leader, then initialises the service; the subscription ends when Leader runs or
 * the object is destroyed, whichever comes first. The service pointer is shared by the whole class
 * and may be null.
 */
#include "game/progress/leader_board.h"

#include <string>

#include "game/progress/run_watch.h"
#include "game/progress/score_manager.h"
#include "game/progress/whole_meters.h"
#include "platform/runtime/runtime.h"
#include "platform/services/leaderboard.h"
#include "platform/services/online_board.h"

namespace {
services::Leaderboard* g_service = nullptr;

// Cloud save off, automatic sign-in and cloud load on: sign-in happens without the game's help.
constexpr services::LeaderboardOptions kOptions{.cloudSave = false, .autoSignIn = true, .autoCloudLoad = true};
}  // namespace

void LeaderBoard::installService(services::Leaderboard* service) { g_service = service; }

services::Leaderboard* LeaderBoard::service() { return g_service; }

bool LeaderBoard::online() { return g_service && g_service->online(); }

void LeaderBoard::watchBoardsBest() {
  if (!online()) return;
  // The watcher is looked up when the record arrives, not when it is asked for, and an empty
  // record is dropped.
  g_service->online()->fetchBestRun([](std::vector<std::uint8_t> record) {
    RunWatch* watch = RunWatch::installed();
    if (watch && !record.empty()) watch->watch(std::move(record));
  });
}

void LeaderBoard::Awake() {
  claimInstance();
  if (!g_service) return;
  // Subscribed before initialize, so a completion raised during that call still reaches Leader.
  leaderHandler_ = g_service->addInitializedHandler([this] { Leader(); });
  g_service->initialize(kOptions);
}

void LeaderBoard::OnDestroy() {
  // The service outlives the scene: a handler left behind would call a removed behaviour.
  if (g_service && leaderHandler_) g_service->removeInitializedHandler(leaderHandler_);
  leaderHandler_ = 0;
  releaseInstance();
}

void LeaderBoard::UpdateLeader() {
  std::int32_t score = wholeMeters(ScoreManager::get(&ScoreManager::meterScore, 0.0f));
  runtime().log().info("value to leaderboard:" + std::to_string(score));
  if (g_service) g_service->submitHighScore(std::int64_t{score});
}

void LeaderBoard::Leader() {
  if (g_service && leaderHandler_) g_service->removeInitializedHandler(leaderHandler_);
  // Zero marks the subscription as gone, so OnDestroy does not remove it again.
  leaderHandler_ = 0;
}
