#pragma once
// The desktop window's pause menu, over everything the game shows: Esc (or a gamepad's Start)
// opens it and pauses the game; Resume or Esc again plays on, the volume row sets the sound's
// volume (the pre-menu's switch still turns it off), Quit closes the game. It is the window's,
// not the game's: built only by the desktop window, kept across scene loads, hidden until opened.
// Its buttons are clicked through the screen controls' own routing, which the window drives
// itself while the game stands still.

#include <functional>

namespace controls {
class Text;
}
namespace engine {
class GameObject;
class Runtime;
}

namespace scene {

struct PauseMenuActions {
  std::function<void()> resume;
  std::function<void()> quieter;
  std::function<void()> louder;
  std::function<void()> quit;
};

struct PauseMenu {
  engine::GameObject* root = nullptr;  // activate it to show the menu
  controls::Text* volume = nullptr;    // the volume row's reading ("Volume 80 %")
};

// Builds the hidden menu.
PauseMenu buildPauseMenu(engine::Runtime& rt, PauseMenuActions actions);

}  // namespace scene
