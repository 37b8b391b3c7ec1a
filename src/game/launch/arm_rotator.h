#pragma once
// Draws the catapult arm back in step with the shoot bar (90 − 90 × m degrees about z) and plays
// the arm sound once per stroke.

#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/single_instance.h"

class ArmRotator : public engine::Behaviour, public engine::SingleInstance<ArmRotator> {
 public:
  explicit ArmRotator(const RunContext& run) : run_(run) {}
  // Claims `instance` in its start hook, not its creation hook: null until it has started.

  float Z = 0;  // the arm's local z angle in degrees, as read at the start of the frame

  // Registers the instance.
  void Start() override;
  // Clears the instance slot if it still points here.
  void OnDestroy() override;
  // Sound near 85–90°, re-armed near 0–5°; then follows the bar.
  void Update() override;

 private:
  bool once = false;  // the arm sound may start when the arm next nears 90°
  const RunContext& run_;
};
