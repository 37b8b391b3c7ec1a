#pragma once
// The sound service (rt.service<audio::Audio>()): starts voices on the chosen back end and knows
// which still play. A voice that does not loop ends after its clip's duration divided by its
// pitch, counted in unscaled time: sound goes on while the game is paused, as players expect.
// Until a back end is set, the null back end records what plays.

#include <memory>
#include <vector>

#include "platform/audio/backend.h"
#include "platform/audio/clip.h"
#include "platform/runtime/runtime.h"

namespace audio {

class NullBackend;

class Audio : public engine::Service {
 public:
  explicit Audio(engine::Runtime& rt);
  ~Audio() override;

  // Chooses the back end; voices of the previous one are stopped first. Null keeps the current one.
  void setBackend(std::unique_ptr<Backend> backend);
  Backend& backend() { return *backend_; }
  // The back end when it is the null one (headless runs and tests read its records), else null.
  NullBackend* nullBackend() const;

  // Starts a voice; kNoVoice (and nothing plays) for an empty clip.
  VoiceId play(const ClipRef& clip, float volume, float pitch, bool loop);
  void stop(VoiceId voice);
  bool isPlaying(VoiceId voice) const;
  // Unknown or ended voices are ignored. A new pitch stretches what is left of the clip.
  void setVolume(VoiceId voice, float volume);
  void setPitch(VoiceId voice, float pitch);
  // Voices still playing.
  std::size_t voiceCount() const;

  // Silences every voice, playing or started later, without stopping any: they run on at no
  // volume, and are heard at their own volumes again once unmuted (a looping tune included).
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  // Every voice is heard at its own volume times this one (0 to 1, kept within; 1 at the start),
  // playing or started later.
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }

  // Releases the voices that ended this frame.
  void endFrame() override;

 private:
  struct Voice {
    VoiceId id;
    bool loop;
    float pitch;
    float volume;  // its own, heard while not muted
    float endsAt;  // unscaled time; meaningless while looping
  };
  float now() const;
  // What a voice of this volume is heard at now.
  float heard(float own) const;
  const Voice* findVoice(VoiceId id) const;
  Voice* findVoice(VoiceId id);
  void release(std::size_t index);

  engine::Runtime& rt_;
  std::unique_ptr<Backend> backend_;
  std::vector<Voice> voices_;
  bool muted_ = false;
  float master_ = 1;
};

}  // namespace audio
