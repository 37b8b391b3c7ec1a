#pragma once
// The desktop window's pause menu, over everything the game shows: Esc (or a gamepad's Start)
// opens it and pauses the game, Resume or Esc again plays on, Quit closes the game. It is the
// window's, not the game's: built only by the desktop window, kept across scene loads, hidden
// until opened. Its buttons are clicked through the screen controls' own routing, which the
// window drives itself while the game stands still.

#include <functional>

namespace engine {
class GameObject;
class Runtime;
}

namespace scene {

struct PauseMenuActions {
  std::function<void()> resume;
  std::function<void()> quit;
};

// Builds the hidden menu and returns its root; activate the root to show it.
engine::GameObject* buildPauseMenu(engine::Runtime& rt, PauseMenuActions actions);

}  // namespace scene
