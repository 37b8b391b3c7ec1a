#pragma once
// What a sound back end must supply. The Audio service decides what plays and for how long; the
// back end only turns voices into sound. One is chosen when the app starts
// (Audio::setBackend); the null back end serves headless runs and tests.
//
// Template for a new back end (every call comes from the main loop):
//
//   class MyBackend : public audio::Backend {
//    public:
//     // Starts the clip from its beginning and returns a fresh id, never 0. With loop set it
//     // plays until stopped; otherwise it falls silent by itself at its end.
//     VoiceId start(const ClipRef& clip, float volume, float pitch, bool loop) override;
//     // Silences the voice; also called for a voice that already ended by itself, so the back
//     // end may free it then. Unknown ids are ignored.
//     void stop(VoiceId voice) override;
//     // Volume 0..1 (1 is the clip as made) and pitch (1 normal, 2 twice as fast and an octave
//     // up) of a playing voice; unknown ids are ignored.
//     void setVolume(VoiceId voice, float volume) override;
//     void setPitch(VoiceId voice, float pitch) override;
//   };

#include <cstdint>

#include "platform/audio/clip.h"

namespace audio {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual VoiceId start(const ClipRef& clip, float volume, float pitch, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void setPitch(VoiceId voice, float pitch) = 0;
};

}  // namespace audio
