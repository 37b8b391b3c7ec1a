/*
 * Draws the in-run numbers: balances, distance, damage bar and bonus. Values come from
 * ScoreManager or from the caller and are written straight to the controls, with nothing cached in
 * between. The distance redraw also keeps the best distance in PlayerPrefs.
 */
#include <string>

#include "game/progress/player_prefs.h"
#include "game/progress/prefs_keys.h"
#include "game/progress/score_manager.h"
#include "game/progress/whole_meters.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_paths.h"
#include "platform/controls/image.h"
#include "platform/tween/tween.h"

using namespace ui_lookup;

namespace {
// Counters always show two digits: 7 is "07", 0 is "00". A negative balance (only an edited
// store makes one) shows as plain "-5" rather than "0-5".
std::string counterText(int balance) {
  if (balance > 9 || balance < 0) return std::to_string(balance);
  return "0" + std::to_string(balance);
}

// Every change makes its counter bounce.
void punchCounter(engine::GameObject* counter) {
  // The tween takes the object by reference, so a scene without this counter has to stop here.
  if (!counter) return;
  tween::punchScale(*counter, tween::Args()
                                  .set(tween::key::x, 0.2f)
                                  .set(tween::key::y, 0.2f)
                                  .set(tween::key::time, 0.5f)
                                  .set(tween::key::easeType, tween::EaseType::spring));
}

// With no ScoreManager the balance counts as 0 and the counter reads "00".
int coinBalance() { return ScoreManager::instance ? ScoreManager::instance->coins : 0; }
int gemBalance() { return ScoreManager::instance ? ScoreManager::instance->gems : 0; }
}  // namespace

void Ui_Manager::CoinUpdate() {
  punchCounter(at(canvasCamera, ui_paths::coins));
  setText(canvasCamera, ui_paths::coinsText, counterText(coinBalance()));
}

void Ui_Manager::GemUpdate() {
  punchCounter(at(canvasCamera, ui_paths::gems));
  setText(canvasCamera, ui_paths::gemsText, counterText(gemBalance()));
}

void Ui_Manager::MeterScoreUpdate() {
  int n = wholeMeters(ScoreManager::instance ? ScoreManager::instance->meterScore : 0.0f);
  setText(Points_text, std::to_string(n));
  setText(points_text, std::to_string(n));
  // Only a strictly longer distance is a record. With 120 stored, reaching 120 changes nothing;
  // 121 is stored and shows newrecord, and 122 is then stored in turn, so the saved best follows
  // the run while it is still going.
  if (PlayerPrefs::GetInt(prefs_keys::myhigh) < n) {
    PlayerPrefs::SetInt(prefs_keys::myhigh, n);
    setActive(newrecord, true);
  }
}

void Ui_Manager::TrampolineBarUpdate(float value) {
  if (trampolineBarFillingImage) trampolineBarFillingImage->setFillAmount(value);
}

void Ui_Manager::BonusMarksEnable(bool value) { setActive(ui_Gameplay, ui_paths::bonusText, value); }

void Ui_Manager::BonusTimeEnable(bool value) { setActive(ui_Gameplay, ui_paths::bonusTime, value); }

void Ui_Manager::UpdateBonusTime(int sec) { setText(ui_Gameplay, ui_paths::bonusTimeText, std::to_string(sec) + "s"); }

void Ui_Manager::BonusMarks() {
  int bonusOffset = ScoreManager::instance ? ScoreManager::instance->bonusOffset : 0;
  // Without a bonus the method leaves both labels alone, so a visible timer stays visible.
  if (bonusOffset <= 0) return;
  BonusMarksEnable(true);
  // The multiplier takes the timer's place; the two are not left up together.
  BonusTimeEnable(false);
  setText(ui_Gameplay, ui_paths::bonusText, "\"" + std::to_string(bonusOffset) + "X\"");
}

void Ui_Manager::ScoringFunction(float /*offet*/) {}

void Ui_Manager::ScoringFunction(int /*Extra_Score*/) {}
