/*
 * Switches between the pre-menu and the main menu through flags in RunState, and reloads scenes.
 */
#include "game/ui/pre_menu.h"

#include "game/audio/sound_manager.h"
#include "game/audio/sound_numbers.h"
#include "game/state/run_state.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "platform/runtime/runtime.h"

using namespace ui_lookup;

namespace {
// A restart and the home control reload the game scene.
constexpr int kGameSceneIndex = 0;
}  // namespace

void PreMenu::enter() {
  RunState::ispreMain_menu = true;
  // Exactly one of the two menus is switched on, decided by the flag OnRestart left.
  setActive(ui_.ui_preMainMenu, !RunState::isRestart);
  setActive(ui_.ui_MainMenu, RunState::isRestart);
}

void PreMenu::PreManiMenu_off() {
  SoundManager::Play(sound_numbers::menuOpened);
  setActive(ui_.ui_preMainMenu, false);
  RunState::ispreMain_menu = false;
}

void PreMenu::OnRestart(bool restart) {
  ui_.Loading(true);
  SoundManager::Play(sound_numbers::restartOrUnlockTry);
  // Set before the load, because enter reads it to choose the menu.
  RunState::isRestart = restart;
  ui_.runtime().loadScene(kGameSceneIndex);
}

void PreMenu::DemoScenes(int s) { ui_.runtime().loadScene(s); }
