#include "game/core/game_manager.h"

#include "game/progress/leader_board.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/state/announcements.h"
#include "game/state/run_control.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera_rig.h"
#include "platform/runtime/object.h"

bool GameManager::isAdSeen = false;

namespace {
// Ready follows the camera's arrival after this long, so the menu is up before a throw counts.
constexpr float kReadyDelay = 0.1f;

void enableCameraRig(engine::Runtime& rt) {
  render::Camera* camera = render::Camera::main(rt);
  if (!camera) return;
  if (auto* rig = camera->gameObject().getComponent<render::VirtualCameraRig>()) rig->setEnabled(true);
}
}  // namespace

GameManager::GameManager(RunContext& run) : run_(run) { run.seat(static_cast<RunFlow&>(*this), *this); }

void GameManager::Start() {
  isAdSeen = false;
  setState(GameStates::Loading);
  Init();
}

void GameManager::OnDestroy() {
  // A run left mid-flight (a restart, quitting) keeps what it earned.
  if (gameStates == GameStates::Running) PlayerPrefs::EndRun();
}

void GameManager::Init() {
  ScoreManager::call(&ScoreManager::Init);
  announce::runLoaded();
}

void GameManager::ReadyTo_shoot() { invoke(&GameManager::Delay_Ready, kReadyDelay, "Delay_Ready"); }

void GameManager::setState(GameStates next) {
  const bool wasRunning = gameStates == GameStates::Running;
  gameStates = next;
  // The run's frames write the record and the balances to memory only; its end saves them.
  if (!wasRunning && next == GameStates::Running) PlayerPrefs::BeginRun();
  if (wasRunning && next != GameStates::Running) PlayerPrefs::EndRun();
}

void GameManager::Delay_Ready() { setState(GameStates::Ready); }

void GameManager::Shoot() {
  if (gameStates != GameStates::Ready) return;
  setState(GameStates::Running);
  announce::thrown();
  enableCameraRig(runtime());
  run_.control().Launch();
  announce::runStarted();
}

void GameManager::LevelComplete() {
  if (gameStates != GameStates::Running) return;
  setState(GameStates::LevelComplete);
  announce::runCompleted();
}

void GameManager::LevelFailed() {
  if (gameStates != GameStates::Running) return;
  setState(GameStates::LevelFailed);
  announce::runFailed();
  LeaderBoard::call(&LeaderBoard::UpdateLeader);
}
