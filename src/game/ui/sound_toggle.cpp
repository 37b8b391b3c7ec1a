/*
 * Flips the saved sound setting on a click, then redraws the caption and picture by reading the
 * setting back, so the button shows what was stored.
 */
#include "game/ui/sound_toggle.h"

#include "game/audio/sound_setting.h"
#include "platform/controls/image.h"
#include "platform/controls/text.h"
#include "platform/runtime/runtime.h"

void SoundToggle::Start() { Show(); }

void SoundToggle::Toggle() {
  sound_setting::Set(runtime(), !sound_setting::IsOn());
  Show();
}

void SoundToggle::Show() {
  const bool on = sound_setting::IsOn();
  if (controls::Text* text = label.get()) text->text = on ? "Sound on" : "Sound off";
  if (controls::Image* image = icon.get()) image->sprite = on ? onSprite : offSprite;
}
