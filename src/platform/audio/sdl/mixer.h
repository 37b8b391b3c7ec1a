#pragma once
// The sum of the playing voices, sample by sample: what a real sound device plays. Each voice
// reads its clip from a running position (pitch stretches the step, clips of another sample rate
// are resampled on the fly), scaled by its volume; the sum passes a soft limiter so that many
// overlapping effects get louder without ever clipping.
//
// Not thread-safe by itself: the SDL back end calls it under the device's lock. mix() never
// allocates or frees, so it can run on the audio thread.

#include <cstddef>
#include <vector>

#include "platform/audio/backend.h"
#include "platform/audio/clip.h"

namespace audio {

class Mixer {
 public:
  // Output at `outputRate` samples per second, `channels` interleaved (the mono clips go to
  // every channel), with room for `maxVoices` voices at once.
  Mixer(int outputRate, int channels, std::size_t maxVoices = 32);

  // Starts a clip from its beginning. With every slot taken the oldest one-shot gives way;
  // kNoVoice when only looping voices play (or the clip has no samples).
  VoiceId start(const ClipRef& clip, float volume, float pitch, bool loop);
  // Frees the voice's slot (and its hold on the clip). Unknown ids are ignored.
  void stop(VoiceId voice);
  void setVolume(VoiceId voice, float volume);
  void setPitch(VoiceId voice, float pitch);

  // Another output (the one a device granted): every voice keeps its place and its speed.
  void setOutput(int outputRate, int channels);

  // Writes `frames` frames of `channels` interleaved samples in -1..1 to `out`.
  void mix(float* out, int frames);

  // Voices still sounding (a one-shot past its end no longer counts).
  std::size_t soundingVoices() const;
  int channels() const { return channels_; }
  int outputRate() const { return outputRate_; }

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    ClipRef clip;
    double position = 0;  // in clip samples
    double step = 1;      // clip samples per output sample
    float volume = 1;
    bool loop = false;
    bool ended = false;   // a one-shot that played out; its slot waits for stop()
  };
  Voice* find(VoiceId id);
  double stepFor(const AudioClip& clip, float pitch) const;

  int outputRate_;
  int channels_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace audio
