/*
 * Runs the shoot button: a press starts the bar sweeping, and a release either launches with the
 * fill reached or is refused with a message and a pause. The next press undoes a refusal. Shoot
 * and WrongShoot then switch the screens and the restart button.
 */
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/launch/arm_rotator.h"
#include "game/progress/player_prefs.h"
#include "game/progress/prefs_keys.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_paths.h"
#include "platform/audio/audio_source.h"
#include "platform/controls/animation.h"
#include "platform/controls/image.h"
#include "platform/runtime/runtime.h"

using namespace ui_lookup;

namespace {
// During the tutorial a release below this fill is refused: the first throw must fly.
constexpr float kTutorialMinimumFill = 0.5f;

controls::Animation* sweepOf(const engine::Ref<controls::Image>& bar) {
  return bar ? bar->gameObject().getComponent<controls::Animation>() : nullptr;
}

void setSweep(const engine::Ref<controls::Image>& bar, bool on) {
  if (controls::Animation* sweep = sweepOf(bar)) sweep->setEnabled(on);
}

void setArmSound(bool on) {
  if (!ArmRotator::instance) return;
  if (auto* source = ArmRotator::instance->gameObject().getComponent<audio::AudioSource>()) source->setEnabled(on);
}
}  // namespace

void Ui_Manager::shootButton_down() {
  // A refused release leaves the time scale at 0, so each press has to start time again.
  runtime().setTimeScale(1);
  setSweep(shootBarFillingImage, true);
  setArmSound(true);
  hide_wrongShoot();
}

void Ui_Manager::shootButton_up() {
  // Both conditions must hold: while Demo is 0, a fill of 0.49 is refused and 0.5 goes through.
  // Once Demo is set, any fill launches.
  if (PlayerPrefs::GetInt(prefs_keys::Demo) == 0 && GetMultiplierForShoot() < kTutorialMinimumFill) {
    show_wrongShoot();
    runtime().setTimeScale(0);
    setArmSound(false);
    return;
  }
  if (GameController::instance) setActive(GameController::instance->shootTrigger, true);
  // The sweep stops before Shoot is called, so the fill cannot move on from where the player
  // released it.
  setSweep(shootBarFillingImage, false);
  if (GameManager::instance) GameManager::instance->Shoot();
}

// A missing bar reads as 0, which the tutorial check refuses.
float Ui_Manager::GetMultiplierForShoot() { return shootBarFillingImage ? shootBarFillingImage->fillAmount() : 0.0f; }

void Ui_Manager::show_wrongShoot() { setActive(message_wrongShoot, true); }

void Ui_Manager::hide_wrongShoot() { setActive(message_wrongShoot, false); }

void Ui_Manager::Shoot() {
  setActive(ui_MainMenu, false);
  setActive(ui_Gameplay, true);
}

void Ui_Manager::WrongShoot() { setActive(ui_Gameplay, ui_paths::btn_Restart, true); }
