// "Hurdles" and "Cannons": what stands in the ball's way. Parts tagged "hurdle" slow the ball,
// parts tagged "kill" end the run (or, with the potion, go down with their whole hurdle); the
// watchers' and storm clouds' "kill" volumes only take speed away.

#include <string>

#include "game/course/facetoplayer.h"
#include "game/course/hurdle_controller.h"
#include "game/course/new_hurdle_controller.h"
#include "game/course/rotators.h"
#include "game/state/tags.h"
#include "platform/physics/collider.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/segment_layout.h"
#include "scene/segment_parts.h"

namespace scene::segment {

namespace {

using namespace segment_layout;

// A bar that slows the ball with a row of spikes on top: the collider of the spikes is one box,
// drawn as cones.
void buildHurdle(engine::Runtime& rt, GameObject* hurdles, int n, Vec3 at, segment_looks::Materials& m) {
  GameObject* hurdle = group(rt, "Hurdle" + std::to_string(n), hurdles, at);
  hurdle->addComponent<HurdleController>();
  dropShadow(hurdle, hurdleShadow, shadowFade);
  makeSolid(shape(rt, "bar", hurdle, {}, hurdleBarSize, render::MeshKind::Box, m.hurdle), tags::hurdle);
  GameObject* spikes = group(rt, "spikes", hurdle, {0, (hurdleBarSize.y + hurdleSpikesSize.y) / 2, 0});
  spikes->setTag(tags::kill);
  spikes->addComponent<physics::BoxCollider>()->setSize(hurdleSpikesSize);
  float step = hurdleSpikesSize.x / hurdleSpikes;
  for (int i = 0; i < hurdleSpikes; ++i)
    prop(rt, "spike", spikes, {-hurdleSpikesSize.x / 2 + step * (static_cast<float>(i) + 0.5f), 0, 0}, spikeSize,
         "cone", m.danger);
}

// A tower that slows the ball, with a deadly barrel: the "Cannon" child keeps it from moving.
void buildCannon(engine::Runtime& rt, GameObject* cannons, int n, Vec3 at, segment_looks::Materials& m) {
  GameObject* tower = group(rt, "CannonTower" + std::to_string(n), cannons, at);
  tower->addComponent<HurdleController>();
  makeSolid(shape(rt, "tower", tower, {0, towerSize.y / 2, 0}, towerSize, render::MeshKind::Box, m.hurdle), tags::hurdle);
  GameObject* barrel = shape(rt, "Cannon", tower, barrelOffset, {barrelSize.x, barrelSize.y / 2, barrelSize.z},
                             render::MeshKind::Cylinder, m.cannon);
  barrel->transform().setLocalEulerAngles({barrelTilt, 0, 0});
  makeSolid(barrel, tags::kill);
  barrel->getComponent<physics::BoxCollider>()->setSize({1, 2, 1});  // the cylinder's own 1 × 2 × 1
}

// Type1 at 100: a slowing beam with two deadly spiked balls below it.
void buildBeam(engine::Runtime& rt, GameObject* hurdle, segment_looks::Materials& m) {
  GameObject* variant = group(rt, "Type1_Beam", hurdle);
  makeSolid(shape(rt, "beam", variant, {}, beamSize, render::MeshKind::Box, m.hurdle), tags::hurdle);
  for (float x : {-spikeBallX, spikeBallX}) {
    GameObject* ball = shape(rt, "spikeBall", variant, {x, -spikeBallDrop, 0}, Vec3{1, 1, 1} * spikeBallSize,
                             render::MeshKind::Sphere, m.danger);
    ball->setTag(tags::kill);
    ball->addComponent<physics::SphereCollider>();
  }
  variant->setActive(false);
}

// Type2 at 20: deadly posts and a slowing crossbar; the gap between them is safe.
void buildGate(engine::Runtime& rt, GameObject* hurdle, segment_looks::Materials& m) {
  GameObject* variant = group(rt, "Type2_Gate", hurdle);
  for (float x : {-gatePostX, gatePostX})
    makeSolid(shape(rt, "post", variant, {x, 0, 0}, gatePostSize, render::MeshKind::Box, m.danger), tags::kill);
  makeSolid(shape(rt, "bar", variant, gateBarOffset, gateBarSize, render::MeshKind::Box, m.hurdle), tags::hurdle);
  variant->setActive(false);
}

// Type3 at 100: an arm turning about the vertical, slowing at the hub, deadly at its tips.
void buildSpinner(engine::Runtime& rt, GameObject* hurdle, segment_looks::Materials& m) {
  GameObject* variant = group(rt, "Type3_Spinner", hurdle);
  variant->addComponent<Rotator>()->speed = spinnerSpeed;
  makeSolid(shape(rt, "hub", variant, {}, hubSize, render::MeshKind::Box, m.hurdle), tags::hurdle);
  makeSolid(shape(rt, "arm", variant, {}, armSize, render::MeshKind::Box, m.hurdle), tags::hurdle);
  for (float x : {-armSize.x / 2, armSize.x / 2})
    makeSolid(shape(rt, "tip", variant, {x, 0, 0}, armTipSize, render::MeshKind::Box, m.danger), tags::kill);
  variant->setActive(false);
}

void buildNewHurdle(engine::Runtime& rt, GameObject* hurdles, int n, const NewHurdleSpot& spot,
                    segment_looks::Materials& m) {
  GameObject* hurdle = group(rt, "NewHurdle" + std::to_string(n), hurdles, {0, 0, spot.z});
  hurdle->addComponent<NewHurdleController>()->dir = spot.dir;
  dropShadow(hurdle, newHurdleShadow, shadowFade);
  buildBeam(rt, hurdle, m);
  buildGate(rt, hurdle, m);
  buildSpinner(rt, hurdle, m);
}

// A floating eye that turns to the ball; its coin spins off after 1.5 s and grows to a big one.
void buildWatcher(engine::Runtime& rt, GameObject* hurdles, int n, Vec3 at, segment_looks::Materials& m) {
  GameObject* watcher = group(rt, "Watcher" + std::to_string(n), hurdles, at);
  watcher->addComponent<facetoplayer>();
  dropShadow(watcher, watcherShadow, shadowFade);
  shape(rt, "body", watcher, {}, Vec3{1, 1, 1} * watcherSize, render::MeshKind::Sphere, m.watcher);
  shape(rt, "eye", watcher, {0, 0, watcherSize / 2}, Vec3{1, 1, 1} * watcherEyeSize, render::MeshKind::Sphere,
        m.hurdle);
  trigger(rt, "kill", watcher, {}, watcherKill, tags::kill);
  GameObject* coin = fadeNearCamera(
      prop(rt, "coin", watcher, watcherCoinOffset, Vec3{1, 1, 1} * watcherCoinSize, "coin", m.coin));
  coin->addComponent<RotateSample>()->dir = watcherCoinSpin;
  makeSolid(coin, tags::coin);
  coin->getComponent<physics::BoxCollider>()->setIsTrigger(true);
}

void buildStormCloud(engine::Runtime& rt, GameObject* hurdles, int n, Vec3 at, segment_looks::Materials& m) {
  GameObject* cloud =
      fadeNearCamera(prop(rt, "StormCloud" + std::to_string(n), hurdles, at, stormCloudSize, "cloud", m.stormCloud));
  dropShadow(cloud, stormCloudShadow, shadowFade);
  // The trigger is a child, so the cloud's scale does not stretch it.
  trigger(rt, "kill", cloud, {},
          {stormTrigger.x / stormCloudSize.x, stormTrigger.y / stormCloudSize.y, stormTrigger.z / stormCloudSize.z},
          tags::kill);
}

}  // namespace

void buildHurdles(engine::Runtime& rt, GameObject* segment) {
  segment_looks::Materials& m = segment_looks::materials(rt);
  GameObject* group_ = group(rt, "Hurdles", segment);
  int n = 0;
  for (Vec3 at : hurdles) buildHurdle(rt, group_, n++, at, m);
  n = 0;
  for (const NewHurdleSpot& spot : newHurdles) buildNewHurdle(rt, group_, n++, spot, m);
  n = 0;
  for (Vec3 at : watchers) buildWatcher(rt, group_, n++, at, m);
  n = 0;
  for (Vec3 at : stormClouds) buildStormCloud(rt, group_, n++, at, m);
  // A sibling of "Hurdles": the towers join it half a second after they first run.
  GameObject* towers = group(rt, "Cannons", segment);
  n = 0;
  for (Vec3 at : cannons) buildCannon(rt, towers, n++, at, m);
}

}  // namespace scene::segment
