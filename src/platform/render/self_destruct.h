#pragma once
// Removes its object `lifetime` seconds of game time after the object first becomes active: the
// short life of an effect copy (a splash, a burst), so the spawner never has to clean up.

#include "platform/runtime/component.h"

namespace render {

class SelfDestruct : public engine::Behaviour {
 public:
  explicit SelfDestruct(float lifetimeSeconds = 2.0f) : lifetime(lifetimeSeconds) {}

  float lifetime;  // read when the object first becomes active

  void Awake() override;
};

}  // namespace render
