#pragma once
// The sound back end of the web page: Web Audio. Each clip becomes one audio buffer the first
// time it plays (kept for the page's life); each voice is a buffer source through a gain node,
// its pitch the source's playback rate. Mobile browsers keep a page silent until the player
// touches it: the context is resumed on the first touch, click or key, and what plays before
// that is simply not heard.
//
//   if (auto sound = audio::WebAudioBackend::open()) rt.service<audio::Audio>().setBackend(std::move(sound));
//   else /* no Web Audio: the null back end stays, the game plays silent */;

#include <map>
#include <memory>

#include "platform/audio/backend.h"

namespace audio {

class WebAudioBackend : public Backend {
 public:
  // Null when the browser has no Web Audio.
  static std::unique_ptr<WebAudioBackend> open();
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  VoiceId start(const ClipRef& clip, float volume, float pitch, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  void setPitch(VoiceId voice, float pitch) override;

 private:
  WebAudioBackend() = default;
  // The page's buffer for a clip, made on first use; 0 for a clip without samples.
  int bufferFor(const ClipRef& clip);

  // Held so that a clip's address is never reused for another while its buffer lives.
  std::map<const AudioClip*, std::pair<ClipRef, int>> buffers_;
};

}  // namespace audio
