#pragma once
// Places one trampoline when its segment first runs: a floating one at height 60 with a random
// x and an endless 3-unit bob, a ground one at a random height from 5 to 15.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

class trampolineController : public engine::Behaviour {
 public:
  bool isAir = false;  // floats high above the course and bobs (scene)
  engine::Ref<engine::GameObject> powerupSpawner;  // child "PowerupSpawner"; no operation reads it

  // Floating: x in ±10, height 60, endless 3-unit bob; ground: height 5 to 15.
  void Start() override;
};
