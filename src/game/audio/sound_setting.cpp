/*
 * Keeps the switch as an integer preference and derives the mute from it; Apply reads the stored
 * value back, so Set has to write before it applies.
 */
#include "game/audio/sound_setting.h"

#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"

namespace sound_setting {

bool IsOn() { return PlayerPrefs::GetInt(prefs_keys::soundOn, 1) != 0; }

void Set(engine::Runtime& rt, bool on) {
  PlayerPrefs::SetInt(prefs_keys::soundOn, on ? 1 : 0);
  Apply(rt);
}

void Apply(engine::Runtime& rt) { rt.service<audio::Audio>().setMuted(!IsOn()); }

}  // namespace sound_setting
