#pragma once
// SoundToggle: the pre-menu's sound switch, on its button. A click flips the saved switch (music
// and effects follow at once) and the caption says what is heard now: "Sound on" or "Sound off".
//
//   controls  the button it sits on, and its caption `label`
//   enter     its start hook draws the caption from the saved switch
//   update    nothing per frame

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace controls {
class Text;
}

class SoundToggle : public engine::Behaviour {
 public:
  engine::Ref<controls::Text> label;  // the button's caption (scene)

  void Start() override;
  // The button's click: the switch flips and is saved, and the caption follows.
  void Toggle();

 private:
  void Show();
};
