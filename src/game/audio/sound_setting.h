#pragma once
// The player's sound switch, kept in the preference store: with it off, the music and every
// effect go silent (they still run, at no volume, so switching back on is heard at once). Only
// 0 switches the sound off; an absent key, or any other value read back, leaves it on.

namespace engine {
class Runtime;
}

namespace sound_setting {

// Whether the saved switch is on.
bool IsOn();
// Saves the switch and makes the sound follow it.
void Set(engine::Runtime& rt, bool on);
// Makes the sound follow the saved switch (at every scene load).
void Apply(engine::Runtime& rt);

}  // namespace sound_setting
