/*
 * Draws at random what a segment offers, using the runtime's shared generator: first a tube, then
 * possibly a spawner.
 */
#include "game/course/powerup_controller.h"

#include "game/course/powerup_spawner.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void PowerupController::Start() {
  auto& random = runtime().random();
  if (!tubes.empty()) {
    // The upper end is excluded, so with three tubes t is 0, 1 or 2 and always a valid index.
    int t = random.range(0, static_cast<int>(tubes.size()));
    if (tubes[static_cast<std::size_t>(t)]) tubes[static_cast<std::size_t>(t)]->setActive(true);
  }
  if (!isfirst) return;
  std::vector<PowerupSpawner*> found;
  gameObject().getComponentsInChildren<PowerupSpawner>(found, true);
  powerupSpawner.assign(found.begin(), found.end());
  // One segment in two offers a power-up.
  if (random.range(0, 2) != 0 || powerupSpawner.empty()) return;
  int s = random.range(0, static_cast<int>(powerupSpawner.size()));
  if (auto& spawner = powerupSpawner[static_cast<std::size_t>(s)]) spawner->gameObject().setActive(true);
}
