#pragma once
// SoundToggle: the pre-menu's sound switch, on its button. A click flips the saved switch (music
// and effects follow at once) and the button shows what is heard now: the caption "Sound on" or
// "Sound off", the picture a speaker with its wave or without.
//
//   controls  the button it sits on, its caption `label` and its picture `icon`
//   enter     its start hook draws the caption from the saved switch
//   update    nothing per frame

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace controls {
class Image;
class Text;
}

class SoundToggle : public engine::Behaviour {
 public:
  engine::Ref<controls::Text> label;  // the button's caption (scene)
  engine::Ref<controls::Image> icon;  // the button's picture (scene)
  std::string onSprite, offSprite;    // the picture's sprite while the sound is on, and off

  void Start() override;
  // The button's click: the switch flips and is saved, and the caption follows.
  void Toggle();

 private:
  void Show();
};
