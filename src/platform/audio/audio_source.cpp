/*
 * Turns one source's settings into calls on the shared Audio service, holding one voice id for its
 * main clip and a list of ids for its one-shots. Setters reach both, while stop() and isPlaying()
 * concern the main voice alone.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace audio {

Audio* AudioSource::audio() const { return runtime().findService<Audio>(); }

void AudioSource::setVolume(float volume) {
  volume_ = engine::clamp01(volume);
  Audio* a = audio();
  if (!a) return;
  a->setVolume(main_, volume_);
  // Each one-shot keeps its own scale: source volume 0.5 with scale 0.5 sounds at 0.25.
  for (const auto& s : oneShots_) a->setVolume(s.voice, volume_ * s.scale);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = pitch;
  Audio* a = audio();
  if (!a) return;
  a->setPitch(main_, pitch_);
  for (const auto& s : oneShots_) a->setPitch(s.voice, pitch_);
}

void AudioSource::play() {
  if (!isActiveAndEnabled() || !clip) return;
  Audio& a = runtime().service<Audio>();
  // main_ holds a single id, so the old voice must stop before it is overwritten; a looping one
  // could no longer be reached through this source.
  a.stop(main_);
  main_ = a.play(clip, volume_, pitch_, loop);
}

void AudioSource::stop() {
  if (Audio* a = audio()) a->stop(main_);
  main_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
  Audio* a = audio();
  return a && a->isPlaying(main_);
}

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot) return;
  Audio& a = runtime().service<Audio>();
  // Dropping ended voices at each new one-shot keeps the list from growing while the source stays
  // enabled.
  forgetEndedOneShots(a);
  VoiceId id = a.play(oneShot, volume_ * volumeScale, pitch_, false);
  if (id != kNoVoice) oneShots_.push_back({id, volumeScale});
}

void AudioSource::forgetEndedOneShots(Audio& a) {
  std::erase_if(oneShots_, [&a](const OneShot& s) { return !a.isPlaying(s.voice); });
}

void AudioSource::OnEnable() {
  if (playOnAwake) play();
}

void AudioSource::OnDisable() {
  if (Audio* a = audio()) {
    a->stop(main_);
    for (const auto& s : oneShots_) a->stop(s.voice);
  }
  main_ = kNoVoice;
  oneShots_.clear();
}

}  // namespace audio
