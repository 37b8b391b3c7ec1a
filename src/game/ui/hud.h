#pragma once
// The HUD (ui_Gameplay): what a run in flight shows.
//
//   controls  "Points_text" (the whole meters), "meters", "AnimatedPoint", "trampolineBar" with
//             its "filler" (the damage bar: the blast timer's share of its limit), "bonusText",
//             "bonusTime/bonusTime", "btn_Restart", and the power-up icons "speedBoost",
//             "coinDouble", "potion", "multiplyScore"
//   enter     an accepted throw (restart button 1 s later), a revive
//   leave     the run ends as failed
//   update    distance, damage bar, bonus, power-up icons: each as the game announces it

#include <string_view>

#include "platform/runtime/handle.h"

namespace engine {
class GameObject;
}
namespace controls {
class Image;
class Text;
}  // namespace controls
class Ui_Manager;

class Hud {
 public:
  // The restart button appears this long after a throw.
  static constexpr float kWrongShootDelay = 1.0f;

  explicit Hud(Ui_Manager& ui) : ui_(ui) {}

  // Binds the labels and bars; the damage bar waits for its hint while the tutorial runs; the
  // HUD is hidden until a throw.
  void bind();
  void enter();
  void leave();

  // 1 s after a throw: the in-run restart button "btn_Restart" appears.
  void WrongShoot();
  // Writes the run's whole meters.
  void showDistance(int meters);
  // Sets the damage bar's fill (kept within 0..1).
  void TrampolineBarUpdate(float value);
  void showDamageBar();
  void BonusMarksEnable(bool value);
  void BonusTimeEnable(bool value);
  // Writes the bonus timer: sec followed by "s".
  void UpdateBonusTime(int sec);
  // Shows the bonus as "\"6X\"" when it is above 0; otherwise changes nothing.
  void BonusMarks();
  void showPowerUp(std::string_view icon, bool on);

 private:
  Ui_Manager& ui_;
  engine::Ref<controls::Image> trampolineBarFillingImage;  // "filler" under trampolineBar
  engine::Ref<controls::Text> Points_text;                 // "Points_text"
  engine::Ref<controls::Text> AnimatedText;  // "AnimatedPoint"; bound, not written
  engine::Ref<controls::Text> meters;        // "meters"; bound, not written
};
