#pragma once
// The gestures that acknowledge a tutorial hint: the steering hint wants a drag across it, the
// dive hint a swipe down, the others a tap. Each binding runs its action once per finished
// gesture on the hint.

#include <functional>

namespace engine {
class GameObject;
}

namespace scene {

// A finger must travel this far (reference-canvas pixels) between down and up on the drag
// hint for it to count as a drag: a thumb's deliberate stroke, far beyond a tap's jitter.
inline constexpr float kHintDragDistance = 80;

// Runs `acknowledge` when a finger goes down on `hint` and comes up kHintDragDistance or more
// away from where it went down.
void bindDragGesture(engine::GameObject& hint, std::function<void()> acknowledge);
// Runs `acknowledge` when a finger goes down on `hint` and comes up kHintDragDistance or more
// below where it went down, having moved more down than sideways.
void bindSwipeDownGesture(engine::GameObject& hint, std::function<void()> acknowledge);
// Runs `acknowledge` when a finger that went down on `hint` comes up.
void bindTapGesture(engine::GameObject& hint, std::function<void()> acknowledge);

}  // namespace scene
