#include "game/course/powerup_spawner.h"

#include "game/state/run_flags.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {
// The pickup in this slot (the strongest) is drawn twice, so it comes up far less often.
constexpr int rareSlot = 3;
}  // namespace

void PowerupSpawner::Start() {
  int count = gameObject().childCount();
  if (count == 0) return;
  auto& dice = runtime().random();
  random = dice.range(0, count);
  if (random == rareSlot) random = dice.range(0, count);
  offered = gameObject().child(random);
  if (offered) offered->setActive(true);
}

void PowerupSpawner::Update() {
  if (!offered) return;
  offered->setActive(!run_.flags().isPowerUp);
}
