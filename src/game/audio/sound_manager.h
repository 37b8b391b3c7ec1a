#pragma once
// SoundManager: every sound effect is a numbered clip played once through the main camera's
// audio source. Callers name the effect by its number; nothing waits for it.

#include <vector>

#include "platform/audio/clip.h"
#include "platform/runtime/component.h"
#include "platform/runtime/single_instance.h"

class SoundManager : public engine::Behaviour, public engine::SingleInstance<SoundManager> {
 public:
  // The effects by number, filled in the scene; numbers 0..20 are played, so it holds 21.
  std::vector<audio::ClipRef> gameplaySounds;

  void Awake() override;
  void OnDestroy() override;

  // Plays effect soundNo once over whatever the main camera's source plays. No source on the
  // main camera, or a number outside the list: nothing plays.
  void PlaySound(int soundNo);
  // PlaySound on the loaded scene's manager; nothing between scenes or in a scene without one.
  static void Play(int soundNo);
};
