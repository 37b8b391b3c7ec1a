#pragma once
// The ball's colour, chosen in two places: the colour list "SkinStore" on the dialog layer
// (opened from the main menu's "Colours" button; the game waits in Loading while it is up), and
// the picker round the ball on the pre-menu ("BallSkinThings"), whose arrows the skin manager
// runs and whose lock this screen shows.
//
//   controls  "SkinStore" with "SkinStore/Balls/ball<i>" (each with "unlock", "lock", "price",
//             "select" and "selected"); on the pre-menu "Start" and "BallSkinThings" with
//             "lock", "btn_Unlock" and "price"
//   enter     OnSkinStore (the colour list)
//   leave     OnSkinStorBack; Ready again 0.5 s later
//   update    the picker's lock and price whenever the picked colour is locked or owned; the
//             ball pictures of the "Balls" and "Colours" buttons in the colour the ball wears

#include "platform/runtime/handle.h"

namespace engine {
class GameObject;
}
class Ui_Manager;

class ColourChooser {
 public:
  explicit ColourChooser(Ui_Manager& ui) : ui_(ui) {}

  // Ball list: opens it (the game waits in Loading).
  void OnSkinStore();
  // Ball list: closes it; Ready again 0.5 s later.
  void OnSkinStorBack();
  // Ball list: Ready.
  void DelayOnSkinBack();
  // Ball list: shows every ball's owned and chosen state.
  void CheckBallUnlocking();
  // Ball list: the ball index pressed.
  void OnBallNumber(int ballNo);
  // Ball list: buys the pressed ball when the coins are more than its price.
  void OnBallUnlock(int price);
  // Ball list: chooses the pressed ball's colour.
  void OnBallSelect();
  // The picker: a locked colour shows its lock, the unlock offer and its price in Start's place.
  void showLock(bool locked, int price);
  // The picker: its unlock was not saved; the price label says so (the colour stays locked).
  void showNotSaved();
  // The ball pictures on the ways to the store and the colour list show the ball as it will be
  // thrown.
  void showBallLook();

 private:
  Ui_Manager& ui_;
  engine::Ref<engine::GameObject> allballs;  // "SkinStore/Balls"
  int ballNumber = 0;                        // ball index last pressed in the ball list
};
