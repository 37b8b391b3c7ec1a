// The catapult: the base, the arm that follows the shoot bar and swings forward at the throw,
// the ball riding on it, the launcher's trigger on the arm's path, and the landing marker.

#include <memory>

#include "game/ball/ball_wind.h"
#include "game/ball/mymovement.h"
#include "game/ball/player_controller.h"
#include "game/ball/sink_stop.h"
#include "game/launch/arm_rotator.h"
#include "game/launch/launcher.h"
#include "game/launch/tragectory_point.h"
#include "game/state/run_context.h"
#include "game/state/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/input/touch_translate.h"
#include "platform/physics/collider.h"
#include "platform/physics/material.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/ball_skins.h"
#include "scene/catapult_layout.h"
#include "scene/looks_settings.h"
#include "scene/physics_settings.h"
#include "scene/segment.h"
#include "scene/sound_clips.h"
#include "scene/world_parts.h"

namespace scene::world {

namespace {

using namespace catapult_layout;

// Steering: a 100-pixel drag gives 15 m/s sideways, enough to reach a trampoline 20 m off line
// within a second or two of flight (the tutorial softens it further).
constexpr float steeringThrust = 0.15f;
// The skins' trails are long ribbons that read well behind a fast ball.
constexpr float skinTrailSeconds = 0.8f;
constexpr float skinTrailWidth = 0.6f;
// The colour trail that follows the picker's colour: short and thin, under the skin's trail.
constexpr float colourTrailSeconds = 0.3f;
constexpr float colourTrailWidth = 0.3f;
// A finger drag moves the ball on the catapult too much, and drag steering already moves it in
// flight, so the touch-translate stays switched off; the run's end switches it off anyway.
constexpr bool touchTranslateOn = false;
// The water takes the ball under: it rests two ball-widths down, out of sight under the surface,
// and the cameras follow it no lower than the surface (segment_layout: the surface is at y 0).
constexpr float waterLine = 0;
constexpr float sunkDepth = -4 * physics_settings::ballRadius;

void buildBallTrails(engine::Runtime& rt, engine::GameObject* ball) {
  engine::GameObject* trails = rt.createObject("trails", ball);
  for (const BallSkin& skin : ballSkins) {
    engine::GameObject* trail = rt.createObject(skinKey(skin), trails);
    auto* ribbon = trail->addComponent<render::TrailRenderer>();
    ribbon->time = skinTrailSeconds;
    ribbon->width = skinTrailWidth;
    ribbon->startColor = skin.colour;
    ribbon->endColor = {skin.colour.r, skin.colour.g, skin.colour.b, 0};
    trail->setActive(false);
  }
}

void buildBallParticles(engine::Runtime& rt, engine::GameObject* ball) {
  engine::GameObject* particles = rt.createObject("particles", ball);
  // Streaks that push down with the ball while the down force acts.
  engine::GameObject* downForce = rt.createObject("downForce", particles);
  auto* push = downForce->addComponent<render::ParticleSystem>();
  push->loop = true;
  push->emissionRate = 40;
  push->color = {0.8f, 0.9f, 1, 0.8f};
  downForce->setActive(false);
  // A green glow around the ball while the potion lasts.
  engine::GameObject* potion = rt.createObject("potion", particles);
  auto* glow = potion->addComponent<render::ParticleSystem>();
  glow->loop = true;
  glow->emissionRate = 30;
  glow->speed = 1;
  glow->color = {0.3f, 1, 0.4f, 0.8f};
  potion->setActive(false);
}

// What makes it read as a catapult: the axle in its cheeks, the posts and crossbar the arm rests
// against, and wheels. Nothing of it is solid; only the arm and the launcher's trigger are.
void buildFrame(engine::Runtime& rt, engine::GameObject* catapult, const SharedMaterials& materials) {
  float baseTop = baseCenter.y + baseSize.y / 2;
  for (float side : {-1.0f, 1.0f}) {
    shape(rt, "cheek", catapult, {0, baseTop + cheekSize.y / 2, side * cheekZ}, cheekSize, render::MeshKind::Box,
          materials.catapultBase);
    shape(rt, "post", catapult, {postX, baseTop + postSize.y / 2, side * postZ}, postSize, render::MeshKind::Box,
          materials.catapultBase);
    for (float end : {-1.0f, 1.0f})
      prop(rt, "wheel", catapult, {end * wheelX, wheelSize / 2, side * wheelZ}, engine::Vec3{1, 1, 1} * wheelSize,
           "wheel", materials.catapultBase);
  }
  engine::GameObject* axle = shape(rt, "axle", catapult, armPivot, {axleRadius * 2, axleLength / 2, axleRadius * 2},
                                   render::MeshKind::Cylinder, materials.catapult);
  axle->transform().setLocalEulerAngles({90, 0, 0});
  shape(rt, "crossbar", catapult, {postX, baseTop + postSize.y - crossbarSize.y / 2, 0}, crossbarSize,
        render::MeshKind::Box, materials.catapult);
}

engine::GameObject* buildBall(engine::Runtime& rt, RunContext& run, engine::GameObject* arm, const SharedMaterials& materials) {
  engine::GameObject* ball = rt.createObject("ball", arm);
  ball->setTag(tags::Player);
  ball->transform().setLocalPosition({ballOnArm, 0, 0});
  // The first child: killing the ball hides it, taking the skin's trail with it.
  buildBallTrails(rt, ball);
  buildBallParticles(rt, ball);
  float diameter = physics_settings::ballRadius * 2;
  ball->transform().setLocalScale({diameter, diameter, diameter});
  auto* sphere = ball->addComponent<physics::SphereCollider>();
  sphere->setRadius(0.5f);  // the unit sphere, scaled to the ball's size
  sphere->setMaterial(std::make_shared<physics::PhysicMaterial>(physics_settings::ballMaterial()));
  ball->addComponent<render::MeshRenderer>(render::MeshKind::Sphere, materials.ballSkins.front());
  auto* colourTrail = ball->addComponent<render::TrailRenderer>();
  colourTrail->time = colourTrailSeconds;
  colourTrail->width = colourTrailWidth;
  auto* dropLine = ball->addComponent<render::LineRenderer>();
  dropLine->color = looks::marker;
  dropLine->setEnabled(false);
  ball->addComponent<tragectoryPoint>(run);
  ball->addComponent<input::TouchTranslate>()->setEnabled(touchTranslateOn);
  ball->addComponent<mymovement>(run)->Thrust = steeringThrust;
  auto* wind = ball->addComponent<audio::AudioSource>(flightWindClip());
  wind->loop = true;
  wind->playOnAwake = false;
  ball->addComponent<BallWind>(run);
  auto* sink = ball->addComponent<SinkStop>();
  sink->waterLine = waterLine;
  sink->sunkDepth = sunkDepth;
  // Switched on by the throw: its start marks where the meters begin.
  auto* player = ball->addComponent<PlayerController>(run);
  player->ringParticle = {kRingBurstTemplate};
  player->setEnabled(false);
  return ball;
}

}  // namespace

Catapult buildCatapult(engine::Runtime& rt, RunContext& run, const SharedMaterials& materials) {
  Catapult c;
  c.catapult = rt.createObject("catapult");
  c.catapult->transform().setPosition(catapultPosition);
  c.catapult->transform().setEulerAngles(catapultEuler);
  shape(rt, "base", c.catapult, baseCenter, baseSize, render::MeshKind::Box, materials.catapultBase);
  buildFrame(rt, c.catapult, materials);

  c.arm = rt.createObject("Arm", c.catapult);
  c.arm->setTag(tags::arm);
  c.arm->transform().setLocalPosition(armPivot);
  c.arm->transform().setLocalEulerAngles({0, 0, 90});
  auto* armBox = c.arm->addComponent<physics::BoxCollider>();
  armBox->setCenter({armLength / 2, 0, 0});
  armBox->setSize({armLength, armThickness, armWidth});
  shape(rt, "armMesh", c.arm, {armLength / 2, 0, 0}, {armLength, armThickness, armWidth}, render::MeshKind::Box,
           materials.catapult);
  // The cup opens outward along the arm (local +x), where the ball lies.
  engine::GameObject* cup = prop(rt, "cup", c.arm, {cupBase + cupDepth / 2, 0, 0}, {cupSize, cupDepth, cupSize},
                                 "cup", materials.catapult);
  cup->transform().setLocalEulerAngles({0, 0, -90});
  auto* creak = c.arm->addComponent<audio::AudioSource>(armCreakClip());
  creak->playOnAwake = false;
  c.arm->addComponent<ArmRotator>(run);
  c.ball = buildBall(rt, run, c.arm, materials);

  // Switched on at the release, so the arm drawn back by the bar never throws early.
  c.shootTrigger = trigger(rt, "shootTrigger", nullptr, triggerCenter, triggerSize, "Untagged");
  c.shootTrigger->addComponent<Launcher>(run);
  c.shootTrigger->setActive(false);

  c.hitMark = rt.createObject("hitMark");
  auto* shadow = c.hitMark->addComponent<render::BlobShadow>();
  shadow->caster = c.ball;
  shadow->size = ballShadowSize;
  shadow->fadeHeight = ballShadowFade;
  shadow->darkness = ballShadowDarkness;
  c.hitMark->setActive(false);
  c.directions = shape(rt, "Directions", nullptr, directionsPosition, directionsSize, render::MeshKind::Box,
                          render::Material::create("Directions", looks::arrows));
  return c;
}

}  // namespace scene::world
