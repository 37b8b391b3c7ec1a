#pragma once
// The sound back end of the desktop window: the default SDL output device, fed by a Mixer on
// SDL's audio thread. The Audio service keeps deciding what plays; this only makes it heard.
//
//   std::string error;
//   if (auto sound = audio::SdlBackend::open(error)) rt.service<audio::Audio>().setBackend(std::move(sound));
//   else /* no sound device: the null back end stays, the game plays silent */;
//
// Finding and opening a device can take a tenth of a second, which a window's first frame need
// not wait for: create() gives a back end at once whose voices wait in the mixer, and
// openDevice() later makes them heard from where they are.

#include <memory>
#include <string>

#include "platform/audio/backend.h"

namespace audio {

class SdlBackend : public Backend {
 public:
  // Opens and starts the output device; null with `error` set when the system has none.
  static std::unique_ptr<SdlBackend> open(std::string& error);
  // A back end with no device yet: voices start, change and stop, silent until openDevice().
  static std::unique_ptr<SdlBackend> create();
  // Opens and starts the output device; false with `error` set when the system has none (the
  // voices then stay silent). Once open, it stays open: a second call does nothing.
  bool openDevice(std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  VoiceId start(const ClipRef& clip, float volume, float pitch, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  void setPitch(VoiceId voice, float pitch) override;

  // The device's rate and channel count, as SDL granted them (those asked for, before it opens).
  int outputRate() const;
  int channels() const;

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace audio
