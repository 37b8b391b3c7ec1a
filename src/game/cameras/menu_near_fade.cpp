/*
 * Blends the camera's near-fade range from menu to flight values by unscaled time since the throw,
 * so slowed or stopped game time does not delay it.
 */
#include "game/cameras/menu_near_fade.h"

#include <algorithm>

#include "game/state/run_flow.h"
#include "platform/render/camera.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void MenuNearFade::Update() {
  auto* lens = gameObject().getComponent<render::Camera>();
  if (!lens) return;
  GameStates state = run_.flow().state();
  bool beforeThrow = state == GameStates::Loading || state == GameStates::Ready;
  sinceThrow = beforeThrow ? 0 : sinceThrow + runtime().time().unscaledDeltaTime;
  // With 0.4 s, t is 0.25 at 0.1 s; zero easeSeconds switches at once, avoiding a division by
  // zero.
  float t = easeSeconds > 0 ? std::min(1.0f, sinceThrow / easeSeconds) : 1;
  lens->nearFadeFrom = menuFrom + (flightFrom - menuFrom) * t;
  lens->nearFadeTo = menuTo + (flightTo - menuTo) * t;
}
