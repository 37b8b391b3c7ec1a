/*
 * Keeps the sound switch and the volume in the preference store and hands both to the audio
 * service; each setter saves first, because Apply reads the stored values back.
 */
#include "game/audio/sound_setting.h"

#include <algorithm>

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

int Volume() { return std::clamp(PlayerPrefs::GetInt(prefs_keys::soundVolume, 100), 0, 100); }

void SetVolume(engine::Runtime& rt, int percent) {
  PlayerPrefs::SetInt(prefs_keys::soundVolume, std::clamp(percent, 0, 100));
  Apply(rt);
}

void Apply(engine::Runtime& rt) {
  auto& audio = rt.service<audio::Audio>();
  audio.setMuted(!IsOn());
  // The cast keeps the fraction: 35 percent gives 0.35, where integer division would give 0.
  audio.setMasterVolume(static_cast<float>(Volume()) / 100);
}

}  // namespace sound_setting
