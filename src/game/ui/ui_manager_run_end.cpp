/*
 * Opens and closes the end-of-run screens in the dialog layer and decides which offers the failed
 * screen makes. LevelFailed and LevelComplete only queue their delayed halves, which do the
 * opening.
 */
#include "game/ads/ads.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/progress/player_prefs.h"
#include "game/progress/prefs_keys.h"
#include "game/progress/score_manager.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_paths.h"
#include "platform/runtime/runtime.h"

using namespace ui_lookup;

namespace {
bool rewardedVideoAvailable() {
  _Ads* ads = _Ads::instance();
  return ads && ads->IsRewardedVideoAvailable();
}

bool tutorialOn() { return GameController::instance && GameController::instance->isDemo; }
}  // namespace

void Ui_Manager::LevelFailed(float delay) {
  setActive(ui_Gameplay, false);
  invoke(&Ui_Manager::LevelFailedDelay, delay, "LevelFailedDelay");
}

void Ui_Manager::LevelFailedDelay() {
  setActive(ui_diaLOg, true);
  setActive(ui_diaLOg, ui_paths::levelFailed, true);

  bool videoReady = rewardedVideoAvailable();
  // True once currentCoins has reached 1; with nothing collected there is no free-coin offer.
  bool coinsChanged = ScoreManager::instance && ScoreManager::instance->currentCoins >= 1;
  setActive(ui_diaLOg, ui_paths::btn_FreeCoin, coinsChanged && videoReady && !tutorialOn());

  // Once an ad has been seen the revive offer is withdrawn, even if another video is ready.
  if (GameManager::isAdSeen) {
    setActive(ui_diaLOg, ui_paths::btn_Revive, false);
  } else if (videoReady && !tutorialOn()) {
    setActive(ui_diaLOg, ui_paths::btn_Revive, true);
  }

  // A video ad on every second failed screen, counted across launches.
  if (PlayerPrefs::GetInt(prefs_keys::video_ad) != 1) {
    // The stored flag alternates: one failed screen stores 1 and shows no ad, the next finds 1,
    // asks for the ad and stores 0.
    PlayerPrefs::SetInt(prefs_keys::video_ad, 1);
  } else {
    if (_Ads* ads = _Ads::instance()) ads->_ShowVideoAd();
    // Reset even when there is no _Ads instance, so the alternation carries on regardless.
    PlayerPrefs::SetInt(prefs_keys::video_ad, 0);
    runtime().log().info("ADs Chalady");
  }
}

void Ui_Manager::LevelComplete(float delay) { invoke(&Ui_Manager::LevelCompleteDelay, delay, "LevelCompleteDelay"); }

void Ui_Manager::LevelCompleteDelay() {
  setActive(ui_diaLOg, true);
  setActive(ui_diaLOg, ui_paths::levelComplete, true);
}

void Ui_Manager::Revive() {
  setActive(ui_Gameplay, true);
  setActive(ui_diaLOg, false);
  // The screen is switched off as well as its layer; otherwise it would reappear when the layer
  // next opens for another dialog.
  setActive(ui_diaLOg, ui_paths::levelFailed, false);
}

void Ui_Manager::FreeCoinDisable() { setActive(ui_diaLOg, ui_paths::btn_FreeCoin, false); }
