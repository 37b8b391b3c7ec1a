#pragma once
// The tutorial's hints under the HUD ("AllDemos"): the four first-run hints ("DemoDrag",
// "DemoDamageBar", "DemoHurdle", "DemoCoin") and the first-pickup hints ("DemoSpeedBoost",
// "DemoCoinDouble", "DemoPotion", "DemoMultiplyScore").
//
//   controls  "AllDemos/<hint>" under ui_Gameplay; each hint's close control is bound to
//             AllDemoDisable
//   enter     a hint is due (the game has paused itself)
//   leave     its gesture was made, or the close control: time runs again
//   update    nothing per frame

#include <string>

class Ui_Manager;

class TutorialHints {
 public:
  explicit TutorialHints(Ui_Manager& ui) : ui_(ui) {}

  // Shows or hides the hint "AllDemos/" + name.
  void DemoDisplayEnable(const std::string& name, bool value);
  // Close control of the hints: time runs again, every hint hidden.
  void AllDemoDisable();
  // True while any hint is up.
  bool anyShown() const;

 private:
  Ui_Manager& ui_;
};
