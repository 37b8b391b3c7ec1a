/*
 * Assembles the game scene and registers both scenes with the runtime, along with the props and
 * sprites they draw. When the game scene is built, buildGameScene takes one RunContext from
 * startRun and passes it by reference to the world, the managers, the screens and the catapult
 * colours, so they share a single run. The order matters: the managers look up a camera that the
 * world creates, and the closing check needs the finished build.
 */
#include "scene/game_scene.h"

#include "game/ads/ads.h"
#include "game/ads/rewarded_video.h"
#include "game/audio/sound_manager.h"
#include "game/cameras/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/progress/leader_board.h"
#include "game/progress/score_manager.h"
#include "game/state/run_context.h"
#include "game/ui/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh_library.h"
#include "platform/render/sprite_library.h"
#include "platform/runtime/runtime.h"
#include "scene/calendar_ui.h"
#include "scene/catapult_colours.h"
#include "scene/current_run.h"
#include "scene/demo_scene.h"
#include "scene/prop_meshes.h"
#include "scene/screen_sprites.h"
#include "scene/screens.h"
#include "scene/sound_clips.h"
#include "scene/world.h"

namespace scene {
namespace {

// One object per manager, named after it, as an editor's hierarchy would show them.
void buildManagers(engine::Runtime& rt, RunContext& run) {
  // The world is built first, so its follow camera is there to be referenced.
  rt.createObject("GameManager")->addComponent<GameManager>(run)->cameraManager = rt.findObjectOfType<CameraFollow>(true);
  rt.createObject("ScoreManager")->addComponent<ScoreManager>();
  engine::GameObject* sounds = rt.createObject("SoundManager");
  sounds->addComponent<SoundManager>()->gameplaySounds = gameplaySoundClips();
  // The christmas ball's tune: silent until choosing that ball enables the source, then looping.
  auto* tune = sounds->addComponent<audio::AudioSource>(christmasTuneClip());
  tune->loop = true;
  tune->setEnabled(false);
  rt.createObject("LeaderBoard")->addComponent<LeaderBoard>();
  rt.createObject("Ads")->addComponent<_Ads>();
  rt.createObject("RewardedVideo")->addComponent<_RewardedVideo>(run);
}

// The Ui_Manager is created first because the four screen builders take a reference to it; what
// they return is then stored in its fields.
void buildScreens(engine::Runtime& rt, RunContext& run) {
  Ui_Manager* ui = rt.createObject("Ui_Manager")->addComponent<Ui_Manager>(run);
  ui->canvasCamera = buildCanvasCamera(rt);
  ui->ui_preMainMenu = buildPreMainMenu(rt, *ui);
  ui->ui_MainMenu = buildMainMenu(rt, *ui);
  ui->ui_Gameplay = buildGameplay(rt, *ui);
  ui->ui_diaLOg = buildDialog(rt, *ui);
}

}  // namespace

void buildMenus(engine::Runtime& rt, RunContext& run) {
  buildManagers(rt, run);
  buildScreens(rt, run);
}

void buildGameScene(engine::Runtime& rt) {
  RunContext& run = startRun(rt);
  buildWorld(rt, run);
  buildMenus(rt, run);
  addCatapultColours(rt, run);
  addDemoSceneEntry(rt);
  buildCalendar(rt);
  // Stays last: checked any earlier, the run could still lack a collaborator that a later step
  // supplies.
  run.check();
}

void registerGame(engine::Runtime& rt) {
  rt.registerScene(kGameScene, buildGameScene);
  rt.registerScene(kDemoScene, buildDemoScene);
  defineProps(rt.service<render::MeshLibrary>());
  defineSprites(rt.service<render::SpriteLibrary>());
}

}  // namespace scene
