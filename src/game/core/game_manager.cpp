#include "game/core/game_manager.h"

#include "game/core/game_controller.h"
#include "game/progress/leader_board.h"
#include "game/progress/score_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera_rig.h"
#include "platform/runtime/object.h"

GameManager* GameManager::instance = nullptr;
bool GameManager::isAdSeen = false;

namespace {
// Ready follows the camera's arrival after this long, so the menu is up before a throw counts.
constexpr float kReadyDelay = 0.1f;
// The in-run restart button appears this long after a throw.
constexpr float kWrongShootDelay = 1.0f;
// The run-end screens open this long after the run ends.
constexpr float kRunEndScreenDelay = 1.0f;

void enableCameraRig(engine::Runtime& rt) {
  render::Camera* camera = render::Camera::main(rt);
  if (!camera) return;
  if (auto* rig = camera->gameObject().getComponent<render::VirtualCameraRig>()) rig->setEnabled(true);
}
}  // namespace

void GameManager::Awake() { instance = this; }

void GameManager::Start() {
  isAdSeen = false;
  gameStates = GameStates::Loading;
  Init();
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::Init() {
  if (ScoreManager::instance) ScoreManager::instance->Init();
  if (Ui_Manager::instance) Ui_Manager::instance->Init();
}

void GameManager::ReadyTo_shoot() { invoke(&GameManager::Delay_Ready, kReadyDelay, "Delay_Ready"); }

void GameManager::Delay_Ready() { gameStates = GameStates::Ready; }

void GameManager::Shoot() {
  if (gameStates != GameStates::Ready) return;
  gameStates = GameStates::Running;
  Ui_Manager* ui = Ui_Manager::instance;
  // The bar never exceeds 1, so every accepted throw offers the restart button a second later.
  if (ui && ui->GetMultiplierForShoot() <= 1.0f) ui->invoke(&Ui_Manager::WrongShoot, kWrongShootDelay, "WrongShoot");
  enableCameraRig(runtime());
  if (GameController::instance) GameController::instance->Launch();
  if (ui) ui->Shoot();
}

void GameManager::LevelComplete() {
  if (gameStates != GameStates::Running) return;
  gameStates = GameStates::LevelComplete;
  if (Ui_Manager::instance) Ui_Manager::instance->LevelComplete(kRunEndScreenDelay);
}

void GameManager::LevelFailed() {
  if (gameStates != GameStates::Running) return;
  gameStates = GameStates::LevelFailed;
  if (Ui_Manager::instance) Ui_Manager::instance->LevelFailed(kRunEndScreenDelay);
  if (LeaderBoard::instance) LeaderBoard::instance->UpdateLeader();
}
