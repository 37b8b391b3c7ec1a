#pragma once
// The screens' motion, given by the scene's tween components (itwana) as a designer would set
// them: a call-to-action that pulses, a hint's picture that bobs, a panel that pops in.

namespace engine {
class GameObject;
}

namespace scene::motion {

// Grows and shrinks a little, for as long as it shows (the Start button).
void pulse(engine::GameObject& control);
// Bobs up and down by a thumb's width, also while the game is paused (a hint's hand).
void bob(engine::GameObject& control);
// Pops in from smaller each time it opens, also while the game is paused (a reward panel).
void popIn(engine::GameObject& control);

}  // namespace scene::motion
