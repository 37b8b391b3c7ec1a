/*
 * Fills and switches the controls shown during a run, all looked up by path under ui_Gameplay.
 * bind stores the controls written often, and the other methods look theirs up at each call.
 * Ui_Manager calls in as the game announces changes. The bonus label and the bonus timer take
 * turns: BonusMarks puts the label in the timer's place, and Ui_Manager::bonusReset brings the
 * timer back.
 */
#include "game/ui/hud.h"

#include <string>

#include "game/progress/score_manager.h"
#include "game/state/run_flags.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "platform/controls/image.h"
#include "platform/runtime/object.h"

using namespace ui_lookup;

namespace {

constexpr std::string_view kPointsText = "Points_text";
constexpr std::string_view kAnimatedPoint = "AnimatedPoint";
constexpr std::string_view kMeters = "meters";
constexpr std::string_view kTrampolineBar = "trampolineBar";
constexpr std::string_view kFiller = "filler";
constexpr std::string_view kBonusText = "bonusText";
constexpr std::string_view kBonusTime = "bonusTime";
constexpr std::string_view kBonusTimeText = "bonusTime/bonusTime";
constexpr std::string_view kRestart = "btn_Restart";

}  // namespace

void Hud::bind() {
  ui_.trampolineBar = at(ui_.ui_Gameplay, kTrampolineBar);
  // Looked up under the bar found on the line above, so that assignment has to come first.
  trampolineBarFillingImage = componentAt<controls::Image>(ui_.trampolineBar, kFiller);
  Points_text = componentAt<controls::Text>(ui_.ui_Gameplay, kPointsText);
  AnimatedText = componentAt<controls::Text>(ui_.ui_Gameplay, kAnimatedPoint);
  meters = componentAt<controls::Text>(ui_.ui_Gameplay, kMeters);
  // Hidden here for the tutorial; showDamageBar switches it on again.
  if (ui_.run().flags().isDemo) setActive(ui_.trampolineBar, false);
  setActive(ui_.ui_Gameplay, false);
}

void Hud::enter() { setActive(ui_.ui_Gameplay, true); }

void Hud::leave() { setActive(ui_.ui_Gameplay, false); }

void Hud::WrongShoot() { setActive(ui_.ui_Gameplay, kRestart, true); }

void Hud::showDistance(int n) { setText(Points_text, std::to_string(n)); }

void Hud::TrampolineBarUpdate(float value) {
  if (trampolineBarFillingImage) trampolineBarFillingImage->setFillAmount(value);
}

void Hud::showDamageBar() { setActive(ui_.trampolineBar, true); }

void Hud::BonusMarksEnable(bool value) { setActive(ui_.ui_Gameplay, kBonusText, value); }

void Hud::BonusTimeEnable(bool value) { setActive(ui_.ui_Gameplay, kBonusTime, value); }

void Hud::UpdateBonusTime(int sec) { setText(ui_.ui_Gameplay, kBonusTimeText, std::to_string(sec) + "s"); }

// Leaves at 0 or below before touching either control, so the timer stays as it was. An offset of
// 6 writes "6X" with the quotation marks as part of the text.
void Hud::BonusMarks() {
  int bonusOffset = ScoreManager::get(&ScoreManager::bonusOffset, 0);
  if (bonusOffset <= 0) return;
  BonusMarksEnable(true);
  BonusTimeEnable(false);
  setText(ui_.ui_Gameplay, kBonusText, "\"" + std::to_string(bonusOffset) + "X\"");
}

void Hud::showPowerUp(std::string_view icon, bool on) { setActive(ui_.ui_Gameplay, icon, on); }
