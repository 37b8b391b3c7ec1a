/*
 * Keeps no copy of the switch: the caption is read back from sound_setting at start and after each
 * flip.
 */
#include "game/ui/sound_toggle.h"

#include "game/audio/sound_setting.h"
#include "platform/controls/text.h"
#include "platform/runtime/runtime.h"

void SoundToggle::Start() { Show(); }

void SoundToggle::Toggle() {
  sound_setting::Set(runtime(), !sound_setting::IsOn());
  Show();
}

void SoundToggle::Show() {
  if (controls::Text* text = label.get()) text->text = sound_setting::IsOn() ? "Sound on" : "Sound off";
}
