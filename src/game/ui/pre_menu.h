#pragma once
// The pre-menu (ui_preMainMenu): the first screen of a cold start, with the title, the start
// control, the ball's colour picker and the ball store. A restart skips it.
//
//   controls  the screen itself; "Start" is bound to PreManiMenu_off, the demo button to
//             DemoScenes, the restart and home controls of the other screens to OnRestart
//   enter     every scene load that is not a restart (the main menu shows instead)
//   leave     the start control: the intro camera may glide to the catapult
//   update    nothing per frame

class Ui_Manager;

class PreMenu {
 public:
  explicit PreMenu(Ui_Manager& ui) : ui_(ui) {}

  // A scene load: the pre-menu, or on a restart the main menu at once.
  void enter();
  // The start control: sound 16, pre-menu hidden, the intro camera may go.
  void PreManiMenu_off();
  // Restart and home controls: veil, sound 17, reload scene 0; true skips the pre-menu.
  void OnRestart(bool restart);
  // Loads scene number s.
  void DemoScenes(int s);

 private:
  Ui_Manager& ui_;
};
