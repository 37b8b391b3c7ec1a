#include "game/cameras/camera_controller.h"

#include "game/core/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void cameraController::Start() {
  if (!Ui_Manager::isRestart) return;
  transform().setPosition(shootingPosition);
  if (target) transform().lookAt(target->transform().position());
  if (GameManager::instance) GameManager::instance->gameStates = GameStates::Ready;
}

void cameraController::Update() {
  Ui_Manager* ui = Ui_Manager::instance;
  GameManager* game = GameManager::instance;
  if (!ui || !game) return;
  if (ui->ispreMain_menu || game->gameStates != GameStates::Loading || handedOver) return;
  if (target) transform().lookAt(target->transform().position());
  float step = glideSpeed * runtime().time().deltaTime;
  transform().setPosition(engine::moveTowards(transform().position(), shootingPosition, step));
  if (transform().position() != shootingPosition) return;
  handedOver = true;
  ui->OnPreGameStart();
}
