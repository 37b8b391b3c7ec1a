// The world part of the game scene and the behaviours that run it: the course builder, the
// swipe detector and the skin manager with its materials and colours.

#include "scene/world.h"

#include "game/ball/swipe_detector.h"
#include "game/core/game_controller.h"
#include "game/looks/skin_manager.h"
#include "game/state/run_context.h"
#include "platform/physics/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/looks_settings.h"
#include "scene/physics_settings.h"
#include "scene/segment.h"
#include "scene/world_parts.h"

namespace scene {

namespace {

// A distance milestone every 50 m.
constexpr int milestoneMeters = 50;
// The down-force swipe is part of play from the first run.
constexpr bool downForceReady = true;
// Seconds without a bounce before the ball blows up: long enough for a full-power lob (about
// nine seconds) plus the climb after a bounce.
constexpr int blastSeconds = 15;

void buildRunController(engine::Runtime& rt, RunContext& run, const world::Catapult& c, engine::GameObject* firstSegment) {
  engine::GameObject* o = rt.createObject("GameController");
  auto* controller = o->addComponent<GameController>(run);
  controller->EnvoirmentTemplate = {kSegmentTemplate};
  controller->enviromentFirst = firstSegment;
  controller->RingPath = {kRingPathTemplate};
  controller->cine_camera = rt.createObject("CineCamera");
  controller->catapult = c.catapult;
  controller->Envoirment = {firstSegment};
  controller->shootTrigger = c.shootTrigger;
  controller->hitMark = c.hitMark;
  controller->Targer_score = milestoneMeters;
  controller->isDownForceReady = downForceReady;
}

void buildSkinManager(engine::Runtime& rt, RunContext& run, const world::Catapult& c, const world::SharedMaterials& m) {
  engine::GameObject* o = rt.createObject("SkinManager");
  auto* skins = o->addComponent<SkinManager>(run);
  skins->catapultMaterail = m.catapult;
  skins->catapultBaseMaterail = m.catapultBase;
  skins->trampolineMaterial = courseTrampolineMaterial(rt);
  skins->playerColor.assign(looks::playerColor.begin(), looks::playerColor.end());
  // The picker recolours the starter ball's material.
  skins->BallMaterial = m.ballSkins.front();
  skins->_TrailColor = c.ball->getComponent<render::TrailRenderer>();
  skins->skyColor.assign(looks::skyColor.begin(), looks::skyColor.end());
  skins->trampolineColors.assign(looks::trampolineColors.begin(), looks::trampolineColors.end());
  skins->ballMeshRenderer = c.ball->getComponent<render::MeshRenderer>();
  skins->allBallsMaterials = m.ballSkins;
  skins->fogColors.assign(looks::fogColors.begin(), looks::fogColors.end());
  skins->deathTime = blastSeconds;
}

}  // namespace

void buildWorld(engine::Runtime& rt, RunContext& run) {
  rt.service<physics::World>().setGravity(physics_settings::gravity);
  // The day's sky lights what the sun does not reach, so the ball's underside keeps its colour;
  // the skin manager moves it round the cycle in play.
  rt.service<render::RenderSettings>().ambientLight = looks::skyColor.front();
  world::SharedMaterials materials = world::makeSharedMaterials();
  world::registerWorldTemplates(rt);
  registerCourseTemplates(rt);
  world::Catapult catapult = world::buildCatapult(rt, run, materials);
  world::buildMainCamera(rt, run, catapult.ball);
  engine::GameObject* firstSegment = buildCourseSegment(rt);
  firstSegment->setName("enviromentFirst");
  buildRunController(rt, run, catapult, firstSegment);
  // Switched on by the throw, off when the run ends.
  rt.createObject("SwipeDetector")->addComponent<SwipeDetector>(run)->setEnabled(false);
  buildSkinManager(rt, run, catapult, materials);
}

}  // namespace scene
