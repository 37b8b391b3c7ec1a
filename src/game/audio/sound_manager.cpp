/*
 * Plays a numbered clip through whichever camera is main at that moment, and brings the mute state
 * in line with the saved switch each time a manager wakes.
 */
#include "game/audio/sound_manager.h"

#include "game/audio/sound_setting.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/runtime/object.h"

void SoundManager::Awake() {
  claimInstance();
  sound_setting::Apply(runtime());
}

void SoundManager::OnDestroy() {
  releaseInstance();
}

void SoundManager::PlaySound(int soundNo) {
  render::Camera* camera = render::Camera::main(runtime());
  audio::AudioSource* source = camera ? camera->gameObject().getComponent<audio::AudioSource>() : nullptr;
  if (!source) return;
  // With 21 clips, 20 is the last number that plays; -1 and 21 both return silently.
  if (soundNo < 0 || static_cast<std::size_t>(soundNo) >= gameplaySounds.size()) return;
  source->playOneShot(gameplaySounds[static_cast<std::size_t>(soundNo)], 1.0f);
}

void SoundManager::Play(int soundNo) {
  if (instance) instance->PlaySound(soundNo);
}
