#pragma once
// Offers one of its child pickups (the rare power-up's slot less often, power_ups.h) and hides it
// while a power-up is in force.

#include <cstdint>

#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

class PowerupSpawner : public engine::Behaviour {
 public:
  explicit PowerupSpawner(RunContext& run) : run_(run) {}

  std::int32_t random = 0;  // index of the offered child, chosen once

  // Draws the child (a draw of the rare slot is drawn once more) and shows it.
  void Start() override;
  // The offered child shows unless a power-up is in force (the run's isPowerUp).
  void Update() override;

 private:
  engine::Ref<engine::GameObject> offered;
  RunContext& run_;
};
