#pragma once
// Offers one of its child pickups (child 3 less often) and hides it while a power-up is in force.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

class PowerupSpawner : public engine::Behaviour {
 public:
  std::int32_t random = 0;  // index of the offered child, chosen once

  // Draws the child (a draw of 3 is drawn once more) and shows it.
  void Start() override;
  // The offered child shows unless GameController.isPowerUp.
  void Update() override;

 private:
  engine::Ref<engine::GameObject> offered;
};
