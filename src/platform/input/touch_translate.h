#pragma once
// Moves its object with a one-finger drag on the world: while enabled, each frame in which
// exactly one finger is on the screen and it moves (a touch that did not begin on a control),
// the object moves along world x and y by the drag in pixels times `sensitivity`. Disabled, or
// with two fingers, nothing moves.

#include "platform/runtime/component.h"

namespace input {

class TouchTranslate : public engine::Behaviour {
 public:
  float sensitivity = 0.01f;  // meters per pixel of drag

  void Update() override;
};

}  // namespace input
