#pragma once
// Draws the catapult arm back in step with the shoot bar (90 − 90 × m degrees about z) and plays
// the arm sound once per stroke.

#include "game/state/catapult_arm.h"
#include "game/state/run_context.h"
#include "platform/runtime/component.h"

class ArmRotator : public engine::Behaviour, public CatapultArm {
 public:
  // Takes the catapult arm's seat.
  explicit ArmRotator(RunContext& run);

  float Z = 0;  // the arm's local z angle in degrees, as read at the start of the frame

  // Sound near 85–90°, re-armed near 0–5°; then follows the bar.
  void Update() override;
  // The creak (the arm's audio source) is switched on or off.
  void setCreakOn(bool on) override;

 private:
  bool once = false;  // the arm sound may start when the arm next nears 90°
  const RunContext& run_;
};
