#pragma once
// Per segment: shows one of its tube objects and, one time in two, switches one power-up
// spawner on.

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

class PowerupSpawner;

class PowerupController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<PowerupSpawner>> powerupSpawner;  // every spawner beneath, at Start
  std::vector<engine::Ref<engine::GameObject>> tubes;  // alternatives, one switched on (scene)
  bool isfirst = true;  // false: never switches a spawner on

  // One tube on; then, unless isfirst is false, one spawner on with probability one half.
  void Start() override;
};
