#pragma once
// The sound back end of the desktop window: the default SDL output device, fed by a Mixer on
// SDL's audio thread. The Audio service keeps deciding what plays; this only makes it heard.
//
//   std::string error;
//   if (auto sound = audio::SdlBackend::open(error)) rt.service<audio::Audio>().setBackend(std::move(sound));
//   else /* no sound device: the null back end stays, the game plays silent */;

#include <memory>
#include <string>

#include "platform/audio/backend.h"

namespace audio {

class SdlBackend : public Backend {
 public:
  // Opens and starts the output device; null with `error` set when the system has none.
  static std::unique_ptr<SdlBackend> open(std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  VoiceId start(const ClipRef& clip, float volume, float pitch, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  void setPitch(VoiceId voice, float pitch) override;

  // The device's rate and channel count, as SDL granted them.
  int outputRate() const;
  int channels() const;

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace audio
