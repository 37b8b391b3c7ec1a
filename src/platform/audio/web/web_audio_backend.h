#pragma once
// The sound back end of the web page: Web Audio. Each clip becomes one audio buffer the first
// time it plays (kept for the page's life); each voice is a buffer source through a gain node,
// its pitch the source's playback rate. Browsers keep a page silent until the player touches it,
// so the sound context is made on the first touch, click or key, not before the first frame
// (where making it took a fifth of the time on a phone-sized page): a loop started before that
// (the menu's tune) begins then, and what else played before it is simply not heard.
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

  // The page made its sound context: the loops waiting for it begin.
  void contextMade();

 private:
  WebAudioBackend() = default;
  // The page's buffer for a clip, made on first use; 0 for a clip without samples.
  int bufferFor(const ClipRef& clip);
  // Plays the clip as voice `id` in the page's context; false for a clip without samples.
  bool play(VoiceId id, const ClipRef& clip, float volume, float pitch, bool loop);

  // Held so that a clip's address is never reused for another while its buffer lives.
  std::map<const AudioClip*, std::pair<ClipRef, int>> buffers_;
  // Loops started before the page had its sound context, by voice.
  struct WaitingLoop {
    ClipRef clip;
    float volume;
    float pitch;
  };
  std::map<VoiceId, WaitingLoop> waitingLoops_;
  bool contextMade_ = false;
  VoiceId nextVoice_ = 1;
};

}  // namespace audio
