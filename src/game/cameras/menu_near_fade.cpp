/*
 * Blends the camera's near-fade distances from menu to flight values once the run leaves Loading
 * and Ready; going back to either restarts the blend.
 */
#include "game/cameras/menu_near_fade.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "platform/render/camera.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void MenuNearFade::Update() {
  auto* lens = gameObject().getComponent<render::Camera>();
  if (!lens || !GameManager::instance) return;
  GameStates state = GameManager::instance->gameStates;
  bool beforeThrow = state == GameStates::Loading || state == GameStates::Ready;
  // Unscaled time keeps the blend moving while the game is paused.
  sinceThrow = beforeThrow ? 0 : sinceThrow + runtime().time().unscaledDeltaTime;
  // With easeSeconds 2, half a second gives t = 0.25.
  float t = easeSeconds > 0 ? std::min(1.0f, sinceThrow / easeSeconds) : 1;
  lens->nearFadeFrom = menuFrom + (flightFrom - menuFrom) * t;
  lens->nearFadeTo = menuTo + (flightTo - menuTo) * t;
}
