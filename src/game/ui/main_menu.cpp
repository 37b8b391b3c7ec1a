#include "game/ui/main_menu.h"

#include <string>
#include <string_view>

#include "game/ads/ads.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_numbers.h"
#include "game/state/catapult_arm.h"
#include "game/progress/leader_board.h"
#include "game/progress/run_watch.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/run_control.h"
#include "game/state/run_flow.h"
#include "game/ui/best_distance.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "platform/controls/animation.h"
#include "platform/controls/button.h"
#include "platform/controls/image.h"
#include "platform/runtime/runtime.h"

using namespace ui_lookup;

namespace {

constexpr std::string_view kShootBar = "shootBar";
constexpr std::string_view kFiller = "filler";
constexpr std::string_view kWrongShoot = "wrongshoot";
constexpr std::string_view kBest = "best";
constexpr std::string_view kWatchBest = "btn_WatchBest";
constexpr std::string_view kWatchBoardsBest = "btn_WatchBoardsBest";

// During the tutorial a release below this fill is refused: the first throw must fly.
constexpr float kTutorialMinimumFill = 0.5f;

void setSweep(const engine::Ref<controls::Image>& bar, bool on) {
  if (!bar) return;
  if (auto* sweep = bar->gameObject().getComponent<controls::Animation>()) sweep->setEnabled(on);
}

// Switched on afresh, the trigger finds the arm also where it rests inside already: at an empty
// bar, or after a release in Loading armed it early and the launcher let that entry pass.
void armAfresh(engine::GameObject* trigger) {
  setActive(trigger, false);
  setActive(trigger, true);
}

}  // namespace

void MainMenu::bind() {
  ui_.shootBar = at(ui_.ui_MainMenu, kShootBar);
  shootBarFillingImage = componentAt<controls::Image>(ui_.shootBar, kFiller);
  message_wrongShoot = at(ui_.ui_MainMenu, kWrongShoot);
  // The best can only change in a run, and every run ends in a scene load: once per load is enough.
  std::string best = bestDistanceText();
  setActive(ui_.ui_MainMenu, kBest, !best.empty());
  setText(ui_.ui_MainMenu, kBest, std::move(best));
  const RunWatch* watch = RunWatch::installed();
  setActive(ui_.ui_MainMenu, kWatchBest, watch && watch->hasBest());
  setActive(ui_.ui_MainMenu, kWatchBoardsBest, watch && LeaderBoard::online());
  if (!shootBarFillingImage) return;
  LaunchPower& power = ui_.run().launchPower();
  power.fill = shootBarFillingImage->fillAmount();
  shootBarFillingImage->onFillChanged = [&power](float fill) { power.fill = fill; };
}

void MainMenu::unbind() {
  if (shootBarFillingImage) shootBarFillingImage->onFillChanged = nullptr;
  ui_.run().launchPower().fill = 0;
}

void MainMenu::update() {
  if (!ui_.gemVideoAdButton) return;
  _Ads* ads = _Ads::obtain();
  ui_.gemVideoAdButton->gameObject().setActive(ads && ads->IsRewardedVideoAvailable());
}

void MainMenu::OnPreGameStart() {
  setActive(ui_.ui_MainMenu, true);
  ui_.run().flow().ReadyTo_shoot();
  SoundManager::Play(sound_numbers::menuOpened);
}

void MainMenu::shootButton_down() {
  ui_.runtime().setTimeScale(1);
  setSweep(shootBarFillingImage, true);
  ui_.run().arm().setCreakOn(true);
  hide_wrongShoot();
}

void MainMenu::shootButton_up() {
  // The tutorial's refusal stops time until the next press; only a throw that could fly is
  // refused, or a release on another screen (a second finger lifting after a restart) would stop
  // time where no press can start it again.
  bool throwable = ui_.run().flow().is(GameStates::Ready);
  if (throwable && PlayerPrefs::GetInt(prefs_keys::Demo) == 0 && ui_.run().launchPower().fill < kTutorialMinimumFill) {
    show_wrongShoot();
    ui_.runtime().setTimeScale(0);
    ui_.run().arm().setCreakOn(false);
    return;
  }
  armAfresh(ui_.run().control().throwTrigger());
  setSweep(shootBarFillingImage, false);
  ui_.run().flow().Shoot();
}

void MainMenu::show_wrongShoot() { setActive(message_wrongShoot, true); }

void MainMenu::hide_wrongShoot() { setActive(message_wrongShoot, false); }

void MainMenu::leave() { setActive(ui_.ui_MainMenu, false); }
