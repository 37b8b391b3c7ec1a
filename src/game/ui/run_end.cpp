/*
 * Runs the two end screens on the dialog layer. Ui_Manager opens one of them after a delay, and a
 * revive closes the failed one through leave. bind has to run first, because it looks up the
 * labels and gives the column its rows. The distance and the record mark are written during the
 * run, while the layer may still be hidden, so they are in place when the screen opens.
 */
#include "game/ui/run_end.h"

#include <string>
#include <string_view>

#include "game/ads/ads.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/run_flags.h"
#include "game/state/run_flow.h"
#include "game/ui/best_distance.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "platform/runtime/runtime.h"

using namespace ui_lookup;

namespace {

constexpr std::string_view kLevelFailed = "levelFailed";
constexpr std::string_view kPointsText2 = "levelFailed/Points_text2";
constexpr std::string_view kNewRecord = "levelFailed/newrecord";
constexpr std::string_view kFreeCoin = "levelFailed/btn_FreeCoin";
constexpr std::string_view kRevive = "levelFailed/btn_Revive";
constexpr std::string_view kRetry = "levelFailed/btn_Retry";
constexpr std::string_view kHome = "levelFailed/btn_Home";
constexpr std::string_view kBest = "levelFailed/best";
constexpr std::string_view kLevelComplete = "levelComplete";

bool rewardedVideoAvailable() {
  _Ads* ads = _Ads::obtain();
  return ads && ads->IsRewardedVideoAvailable();
}


}  // namespace

void RunEnd::bind() {
  points_text = componentAt<controls::Text>(ui_.ui_diaLOg, kPointsText2);
  newrecord = componentAt<controls::Text>(ui_.ui_diaLOg, kNewRecord);
  // The offers come and go; Retry and Home close up under whichever are left.
  failedColumn.bind(at(ui_.ui_diaLOg, kLevelFailed), {{at(ui_.ui_diaLOg, kFreeCoin)},
                                                      {at(ui_.ui_diaLOg, kRevive)},
                                                      {at(ui_.ui_diaLOg, kRetry), at(ui_.ui_diaLOg, kHome)}});
}

void RunEnd::LevelFailedDelay() {
  setActive(ui_.ui_diaLOg, true);
  setActive(ui_.ui_diaLOg, kLevelFailed, true);

  bool videoReady = rewardedVideoAvailable();
  bool tutorialOn = ui_.run().flags().isDemo;
  // The free coins are offered when currentCoins is at least 1, so a run that leaves it at 0 gets
  // no offer even with a video ready.
  bool coinsChanged = ScoreManager::get(&ScoreManager::currentCoins, 0) >= 1;
  setActive(ui_.ui_diaLOg, kFreeCoin, coinsChanged && videoReady && !tutorialOn);

  // Once the flow reports the revive as seen, the offer is hidden whether or not a video is ready.
  if (ui_.run().flow().reviveSeen()) {
    setActive(ui_.ui_diaLOg, kRevive, false);
  } else if (videoReady && !tutorialOn) {
    setActive(ui_.ui_diaLOg, kRevive, true);
  }
  // Has to follow both switches above, since the column closes up according to which offers are
  // shown.
  failedColumn.arrange();
  // Written after the run's best was kept, so a record shows as the best at once.
  std::string best = bestDistanceText();
  // Tested before the next line moves the string away. An empty text hides the label.
  setActive(ui_.ui_diaLOg, kBest, !best.empty());
  setText(ui_.ui_diaLOg, kBest, std::move(best));

  // A video ad on every second failed screen, counted across launches.
  if (PlayerPrefs::GetInt(prefs_keys::video_ad) != 1) {
    PlayerPrefs::SetInt(prefs_keys::video_ad, 1);
  } else {
    if (_Ads* ads = _Ads::obtain()) ads->_ShowVideoAd();
    PlayerPrefs::SetInt(prefs_keys::video_ad, 0);
    ui_.runtime().log().info("ADs Chalady");
  }
}

void RunEnd::LevelCompleteDelay() {
  setActive(ui_.ui_diaLOg, true);
  setActive(ui_.ui_diaLOg, kLevelComplete, true);
}

void RunEnd::leave() {
  setActive(ui_.ui_diaLOg, false);
  // Switched off on its own as well as with the layer, because other dialogs share the layer and
  // would otherwise bring the failed screen up with them.
  setActive(ui_.ui_diaLOg, kLevelFailed, false);
}

void RunEnd::FreeCoinDisable() {
  setActive(ui_.ui_diaLOg, kFreeCoin, false);
  failedColumn.arrange();
}

void RunEnd::showDistance(int n) { setText(points_text, std::to_string(n)); }

void RunEnd::showNewRecord() { setActive(newrecord, true); }
