#pragma once
// Controls that answer the pointer. A pointer that goes down and comes up over the same Button
// clicks it; PointerHandlers report the press and the release themselves (the shoot button).
// Routing is done by controls::Ui (ui.h); these hold the actions and the pressed state.

#include "platform/controls/action.h"
#include "platform/runtime/component.h"

namespace controls {

class Ui;

class Button : public engine::Behaviour {
 public:
  Action onClick;
  // A button that is not interactable still catches the pointer but never clicks or shows as
  // pressed.
  bool interactable = true;

  // True while a pointer that went down on this button is held (press feedback).
  bool pressed() const { return pressed_; }
  // Runs the click actions when interactable and active and enabled; what a release over the
  // button does, and what the headless host's "click" ends in.
  void click();

 private:
  friend class Ui;
  bool pressed_ = false;
};

class PointerHandlers : public engine::Behaviour {
 public:
  Action onPointerDown;  // a pointer went down on this control
  Action onPointerUp;    // the pointer that went down here came up (wherever it is now)
};

}  // namespace controls
