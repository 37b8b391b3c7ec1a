#pragma once
// A sound emitter on a scene object. Its own clip plays with play() and stops with stop();
// playOneShot() adds overlapping copies of any clip that never cut what already plays. A source
// plays only while it is enabled on an active object: playOnAwake starts the clip each time it
// becomes so, and disabling it (or deactivating or removing its object) silences everything it
// plays, one-shots included. Outside a scene build the source wakes inside addComponent, so give
// it its clip there (addComponent<AudioSource>(clip)) when it should play on awake.

#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/clip.h"
#include "platform/runtime/component.h"

namespace audio {

class AudioSource : public engine::Behaviour {
 public:
  AudioSource() = default;
  explicit AudioSource(ClipRef clip) : clip(std::move(clip)) {}

  ClipRef clip;            // what play() plays; a new clip is heard at the next play()
  bool loop = false;       // the clip repeats until stopped
  bool playOnAwake = true;

  float volume() const { return volume_; }
  // 0..1 (clamped); also reaches what is playing (fades), one-shots keep their scale.
  void setVolume(float volume);
  float pitch() const { return pitch_; }
  // Playback speed (1 normal); also reaches what is playing.
  void setPitch(float pitch);

  // Starts the clip from the beginning, replacing the clip's earlier play. Ignored while the
  // source is disabled or its object inactive, or without a clip.
  void play();
  // Stops the clip; one-shots play on.
  void stop();
  // True while the clip started by play() sounds (one-shots do not count).
  bool isPlaying() const;
  // Plays `clip` once at volume × volumeScale over whatever plays. Ignored like play().
  void playOneShot(const ClipRef& clip, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  Audio* audio() const;
  void forgetEndedOneShots(Audio& audio);

  float volume_ = 1;
  float pitch_ = 1;
  VoiceId main_ = kNoVoice;
  std::vector<OneShot> oneShots_;
};

}  // namespace audio
