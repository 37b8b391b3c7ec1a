#pragma once
// The main menu (ui_MainMenu): the shoot bar and the shoot button before a throw, the gem video
// offer and the way to the colour list.
//
//   controls  "shootBar" with its "filler" (an Image whose sweep animation the button runs),
//             "wrongshoot", the shoot button (bound to shootButton_down and _up), the gem-video
//             button (Ui_Manager.gemVideoAdButton), the best distance "best", and
//             "btn_WatchBest", shown while the player's best run can be watched (RunWatch), and
//             "btn_WatchBoardsBest", shown while scores go to an online board (its best run)
//   enter     the intro camera's arrival, or at once on a restart; Ready 0.1 s later
//   leave     an accepted throw (Shoot); the HUD comes up
//   update    the gem-video button is shown exactly while a rewarded video is ready; the bar's
//             fill is the run's launch power (RunContext::launchPower), kept in step at every
//             change

#include "platform/runtime/handle.h"

namespace engine {
class GameObject;
}
namespace controls {
class Image;
}
class Ui_Manager;

class MainMenu {
 public:
  explicit MainMenu(Ui_Manager& ui) : ui_(ui) {}

  // Binds the bar and the message and writes the best distance; from now on the bar's fill is
  // the run's launch power.
  void bind();
  // The bar's value is no longer the launch power (the screens are going): it is 0.
  void unbind();
  void update();

  // The intro camera has arrived: main menu up, Ready in 0.1 s, sound 16.
  void OnPreGameStart();
  // Shoot button press: time runs again, the bar sweeps, the arm's sound is on, message hidden.
  void shootButton_down();
  // Shoot button release: refused below 0.5 during the tutorial (message, pause); otherwise the
  // bar freezes and GameManager.Shoot reads it.
  void shootButton_up();
  void show_wrongShoot();
  void hide_wrongShoot();
  // The run has started: main menu down.
  void leave();

 private:
  Ui_Manager& ui_;
  engine::Ref<controls::Image> shootBarFillingImage;  // "filler" under shootBar
  engine::Ref<engine::GameObject> message_wrongShoot;  // "wrongshoot"
};
