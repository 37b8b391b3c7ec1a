#include "game/course/powerup_spawner.h"

#include "game/ball/power_ups.h"
#include "game/state/run_flags.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void PowerupSpawner::Start() {
  int count = gameObject().childCount();
  if (count == 0) return;
  auto& dice = runtime().random();
  random = dice.range(0, count);
  // The rare power-up's slot is drawn twice, so it comes up far less often.
  if (random == rareSlot()) random = dice.range(0, count);
  offered = gameObject().child(random);
  if (offered) offered->setActive(true);
}

void PowerupSpawner::Update() {
  if (!offered) return;
  offered->setActive(!run_.flags().isPowerUp);
}
