/*
 * Brings the camera to its shooting position, either at once in Start after a restart or step by
 * step in Update, which then announces the arrival a single time.
 */
#include "game/cameras/camera_controller.h"

#include "game/state/announcements.h"
#include "game/state/run_flow.h"
#include "game/state/run_state.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void cameraController::Start() {
  if (!RunState::isRestart) return;
  transform().setPosition(shootingPosition);
  if (target) transform().lookAt(target->transform().position());
  run_.flow().setState(GameStates::Ready);
}

void cameraController::Update() {
  if (RunState::ispreMain_menu || !run_.flow().is(GameStates::Loading) || handedOver) return;
  if (target) transform().lookAt(target->transform().position());
  float step = glideSpeed * runtime().time().deltaTime;
  transform().setPosition(engine::moveTowards(transform().position(), shootingPosition, step));
  // An exact comparison: it relies on moveTowards ending on the position itself.
  if (transform().position() != shootingPosition) return;
  handedOver = true;
  announce::introArrived();
}
