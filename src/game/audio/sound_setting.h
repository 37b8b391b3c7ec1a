#pragma once
// The player's sound switch, kept in the preference store: with it off, the music and every
// effect go silent (they still run, at no volume, so switching back on is heard at once). Only
// 0 switches the sound off; an absent key, or any other value read back, leaves it on.
// Beside it the volume, in percent (the desktop's pause menu sets it): everything is heard at
// that share while the switch is on. An absent key is 100; a value read back outside 0..100 is
// taken to the nearest end.

namespace engine {
class Runtime;
}

namespace sound_setting {

// Whether the saved switch is on.
bool IsOn();
// Saves the switch and makes the sound follow it.
void Set(engine::Runtime& rt, bool on);
// The saved volume, 0 to 100.
int Volume();
// Saves the volume (kept within 0..100) and makes the sound follow it.
void SetVolume(engine::Runtime& rt, int percent);
// Makes the sound follow the saved switch and volume (at every scene load).
void Apply(engine::Runtime& rt);

}  // namespace sound_setting
