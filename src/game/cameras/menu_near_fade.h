#pragma once
// The main camera's near fade before the throw: from the shooting position the first coin row
// rises along the line of sight into the top of the view, under the counters, where a disc the
// size of a button sits over the menus. Until the ball is thrown the camera hides what fades
// near it out to `menuFrom`..`menuTo`; from the throw on the range eases back to the flight's
// within `easeSeconds`, while the ball flies at the row, so the coins come into sight ahead of
// it instead of popping in.

#include "game/state/run_context.h"
#include "platform/runtime/component.h"

class MenuNearFade : public engine::Behaviour {
 public:
  explicit MenuNearFade(RunContext& run) : run_(run) {}

  // Meters from the eye (scene): hidden nearer than From, whole from To on.
  float menuFrom = 0;
  float menuTo = 0;
  float flightFrom = 0;
  float flightTo = 0;
  float easeSeconds = 0.4f;

  // Sets the camera's range from the run's state: the menu's while Loading or Ready, easing to
  // the flight's once thrown.
  void Update() override;

 private:
  float sinceThrow = 0;
  RunContext& run_;
};
