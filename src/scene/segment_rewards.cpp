// What the ball collects: the power-up spawners with their four pickups, the coin rows and the
// rings of the sky path. A pickup is the parent of its trigger, so taking it removes the whole
// pickup; a ring likewise. Coins stay, and pay each time the ball passes through.

#include <array>
#include <string>

#include "game/ball/power_ups.h"
#include "game/course/powerup_spawner.h"
#include "game/course/rotators.h"
#include "game/state/tags.h"
#include "platform/physics/collider.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/current_run.h"
#include "scene/segment_layout.h"
#include "scene/segment_parts.h"

namespace scene::segment {

using namespace segment_layout;

namespace {

struct PickupLook {
  const char* prop;  // the renderer's prop
  Look segment_looks::Materials::*material;
};
// Each power-up's look, in the order of the power-up table. The spawner holds one pickup of each
// in the table's order and draws the rare one's slot twice, so the speed boost, the biggest leap
// forward, comes up in one spawn of sixteen and each of the others in five.
constexpr std::array<PickupLook, kPowerUps.size()> pickupLooks{{
    {"coin", &segment_looks::Materials::coinDouble},
    {"star", &segment_looks::Materials::multiplyScore},
    {"potion", &segment_looks::Materials::potion},
    {"arrow", &segment_looks::Materials::speedBoost},
}};

void buildPickup(engine::Runtime& rt, GameObject* spawner, const PowerUp& powerUp, segment_looks::Materials& m) {
  const PickupLook& p = pickupLooks[static_cast<std::size_t>(powerUp.kind)];
  const std::string tag(powerUp.tag);
  GameObject* pickup = group(rt, tag, spawner);
  dropShadow(pickup, pickupShadow, shadowFade);
  GameObject* look = fadeNearCamera(prop(rt, "look", pickup, {}, pickupSize, p.prop, m.*p.material));
  look->addComponent<RotateSample>()->dir = {0, pickupSpin, 0};
  // Two coins for the coin double, so it does not read as one more coin.
  if (p.material == &segment_looks::Materials::coinDouble)
    fadeNearCamera(prop(rt, "second", look, secondCoinOffset, Vec3{1, 1, 1} * secondCoinSize, "coin", m.coinDouble));
  trigger(rt, "trigger", pickup, {}, pickupTrigger, tag);
  pickup->setActive(false);
}

}  // namespace

GameObject* buildSpawner(engine::Runtime& rt, GameObject* parent, Vec3 localPos) {
  segment_looks::Materials& m = segment_looks::materials(rt);
  GameObject* spawner = group(rt, "PowerupSpawner", parent, localPos);
  spawner->addComponent<PowerupSpawner>(buildingRun(rt));
  for (const PowerUp& p : kPowerUps) buildPickup(rt, spawner, p, m);
  spawner->setActive(false);
  return spawner;
}

void buildAirSpawners(engine::Runtime& rt, GameObject* segment) {
  GameObject* powerUps = group(rt, "PowerUps", segment);
  for (Vec3 at : airSpawners) buildSpawner(rt, powerUps, at);
}

void buildCoins(engine::Runtime& rt, GameObject* segment) {
  segment_looks::Materials& m = segment_looks::materials(rt);
  GameObject* coins = group(rt, "Coins", segment);
  int n = 0;
  for (const CoinRow& row : coinRows) {
    GameObject* line = group(rt, "CoinRow" + std::to_string(n++), coins, row.first);
    for (int i = 0; i < row.count; ++i) {
      float k = static_cast<float>(i);
      GameObject* coin = fadeNearCamera(
          prop(rt, "coin", line, {0, row.rise * k, row.spacing * k}, Vec3{1, 1, 1} * coinSize, "coin", m.coin));
      makeSolid(coin, tags::coin);
      auto* box = coin->getComponent<physics::BoxCollider>();
      box->setSize(coinTrigger);
      box->setIsTrigger(true);
    }
  }
}

void buildRings(engine::Runtime& rt, GameObject* path) {
  segment_looks::Materials& m = segment_looks::materials(rt);
  for (int i = 0; i < ringCount; ++i) {
    GameObject* ring = group(rt, "ring" + std::to_string(i), path, {0, 0, ringSpacing * static_cast<float>(i)});
    fadeNearCamera(prop(rt, "hoop", ring, {}, Vec3{1, 1, 1} * ringDiameter, "ring", m.ring));
    trigger(rt, "point", ring, {}, ringTrigger, tags::circlepoint);
  }
}

}  // namespace scene::segment
