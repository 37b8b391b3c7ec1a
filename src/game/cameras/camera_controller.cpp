#include "game/cameras/camera_controller.h"

#include "game/core/game_manager.h"
#include "game/state/announcements.h"
#include "game/state/run_state.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void cameraController::Start() {
  if (!RunState::isRestart) return;
  transform().setPosition(shootingPosition);
  if (target) transform().lookAt(target->transform().position());
  GameManager::call(&GameManager::setState, GameStates::Ready);
}

void cameraController::Update() {
  GameManager* game = GameManager::instance;
  if (!game) return;
  if (RunState::ispreMain_menu || game->gameStates != GameStates::Loading || handedOver) return;
  if (target) transform().lookAt(target->transform().position());
  float step = glideSpeed * runtime().time().deltaTime;
  transform().setPosition(engine::moveTowards(transform().position(), shootingPosition, step));
  if (transform().position() != shootingPosition) return;
  handedOver = true;
  announce::introArrived();
}
