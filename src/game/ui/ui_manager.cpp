#include "game/ui/ui_manager.h"

#include "game/ads/ads.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_numbers.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/progress/score_manager.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_paths.h"
#include "platform/controls/button.h"
#include "platform/controls/image.h"
#include "platform/runtime/runtime.h"

using namespace ui_lookup;

Ui_Manager* Ui_Manager::instance = nullptr;
bool Ui_Manager::isRestart = false;

namespace {
// A restart and the home control reload the game scene.
constexpr int kGameSceneIndex = 0;
// The gem video pays this many gems, one per frame.
constexpr int kGemRewardCount = 150;
}  // namespace

void Ui_Manager::Awake() {
  ispreMain_menu = true;
  instance = this;
  setActive(ui_preMainMenu, !isRestart);
  setActive(ui_MainMenu, isRestart);
}

void Ui_Manager::Update() {
  if (!gemVideoAdButton) return;
  _Ads* ads = _Ads::instance();
  gemVideoAdButton->gameObject().setActive(ads && ads->IsRewardedVideoAvailable());
}

void Ui_Manager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Ui_Manager::Init() {
  shootBar = at(ui_MainMenu, ui_paths::shootBar);
  shootBarFillingImage = componentAt<controls::Image>(shootBar, ui_paths::filler);
  trampolineBar = at(ui_Gameplay, ui_paths::trampolineBar);
  trampolineBarFillingImage = componentAt<controls::Image>(trampolineBar, ui_paths::filler);
  Points_text = componentAt<controls::Text>(ui_Gameplay, ui_paths::Points_text);
  points_text = componentAt<controls::Text>(ui_diaLOg, ui_paths::Points_text2);
  newrecord = componentAt<controls::Text>(ui_diaLOg, ui_paths::newrecord);
  AnimatedText = componentAt<controls::Text>(ui_Gameplay, ui_paths::AnimatedPoint);
  meters = componentAt<controls::Text>(ui_Gameplay, ui_paths::meters);
  skins_type = {at(SkinPanel, ui_paths::Common), at(SkinPanel, ui_paths::Rare), at(SkinPanel, ui_paths::Legendary)};
  skinname = at(SkinPanel, ui_paths::skinname);
  message_wrongShoot = at(ui_MainMenu, ui_paths::wrongshoot);

  CoinUpdate();
  GemUpdate();
  addAllButtons();
  if (GameController::instance && GameController::instance->isDemo) setActive(trampolineBar, false);
  setActive(ui_Gameplay, false);
  Loading(false);
}

void Ui_Manager::Loading(bool value) { setActive(canvasCamera, ui_paths::loading, value); }

void Ui_Manager::OnPreGameStart() {
  setActive(ui_MainMenu, true);
  if (GameManager::instance) GameManager::instance->ReadyTo_shoot();
  SoundManager::Play(sound_numbers::menuOpened);
}

void Ui_Manager::PreManiMenu_off() {
  SoundManager::Play(sound_numbers::menuOpened);
  setActive(ui_preMainMenu, false);
  ispreMain_menu = false;
}

void Ui_Manager::OnRestart(bool restart) {
  Loading(true);
  SoundManager::Play(sound_numbers::restartOrUnlockTry);
  isRestart = restart;
  runtime().loadScene(kGameSceneIndex);
}

void Ui_Manager::GemVideoReward() { startRoutine(CounterGemReward()); }

engine::Routine Ui_Manager::CounterGemReward() {
  int i = 0;
  co_await engine::NextFrame{};
  while (true) {
    if (ScoreManager::instance) ScoreManager::instance->GemUpdate(1);
    i += 1;
    if (i >= kGemRewardCount) co_return;
    co_await engine::NextFrame{};
  }
}
