#include "platform/audio/web/web_audio_backend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace audio {
namespace {

// The page's sound state lives in Module.skyflingAudio: the back end's output, the buffers by
// number and the playing voices by id. They play on one context for the page's life
// (Module.skyflingAudioContext): a browser allows a page few, and starts each new one silent until
// the player's next gesture, so a game that comes back after a shown replay would be mute.
EM_JS(int, skyfling_audio_open, (), {
  var context = Module.skyflingAudioContext;
  if (!context) {
    var Context = self.AudioContext || self.webkitAudioContext;
    if (!Context) return 0;
    try { context = new Context(); } catch (e) { return 0; }
    Module.skyflingAudioContext = context;
    // Browsers start a page's sound suspended until a gesture; each of these may be the first.
    var unlock = function () {
      if (context.state !== "running") context.resume();
      else ["touchend", "mousedown", "keydown"].forEach(function (type) { removeEventListener(type, unlock, true); });
    };
    ["touchend", "mousedown", "keydown"].forEach(function (type) { addEventListener(type, unlock, true); });
  }
  // Headroom, then a limiter: many overlapping effects get louder without ever clipping.
  var limiter = context.createDynamicsCompressor();
  limiter.threshold.value = -6;
  limiter.ratio.value = 12;
  var master = context.createGain();
  master.gain.value = 0.8;
  master.connect(limiter).connect(context.destination);
  Module.skyflingAudio = {context: context, out: master, limiter: limiter, buffers: [null], voices: new Map(), nextVoice: 1};
  return 1;
});

// The back end's voices stop and its output leaves the context, which stays for the next one.
EM_JS(void, skyfling_audio_close, (), {
  var audio = Module.skyflingAudio;
  if (!audio) return;
  audio.voices.forEach(function (voice) {
    voice.source.onended = null;
    try { voice.source.stop(); } catch (e) {}
    voice.gain.disconnect();
  });
  audio.out.disconnect();
  audio.limiter.disconnect();
  delete Module.skyflingAudio;
});

EM_JS(int, skyfling_audio_buffer, (const float* samples, int count, int rate), {
  var audio = Module.skyflingAudio;
  var buffer;
  try { buffer = audio.context.createBuffer(1, count, rate); } catch (e) { return 0; }
  buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  audio.buffers.push(buffer);
  return audio.buffers.length - 1;
});

EM_JS(int, skyfling_audio_start, (int bufferId, float volume, float pitch, int loop), {
  var audio = Module.skyflingAudio;
  var source = audio.context.createBufferSource();
  var gain = audio.context.createGain();
  source.buffer = audio.buffers[bufferId];
  source.loop = !!loop;
  source.playbackRate.value = pitch;
  gain.gain.value = volume;
  source.connect(gain).connect(audio.out);
  var id = audio.nextVoice++;
  audio.voices.set(id, {source: source, gain: gain});
  source.onended = function () { gain.disconnect(); audio.voices.delete(id); };
  source.start();
  return id;
});

EM_JS(void, skyfling_audio_stop, (int id), {
  var voice = Module.skyflingAudio.voices.get(id);
  if (voice) voice.source.stop();
});

EM_JS(void, skyfling_audio_set, (int id, int what, float value), {
  var voice = Module.skyflingAudio.voices.get(id);
  if (voice) (what ? voice.source.playbackRate : voice.gain.gain).value = value;
});

constexpr int kVolume = 0, kPitch = 1;

}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::open() {
  if (!skyfling_audio_open()) return nullptr;
  return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

WebAudioBackend::~WebAudioBackend() { skyfling_audio_close(); }

int WebAudioBackend::bufferFor(const ClipRef& clip) {
  if (!clip || clip->samples().empty() || clip->sampleRate() <= 0) return 0;
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) return it->second.second;
  int id = skyfling_audio_buffer(clip->samples().data(), static_cast<int>(clip->samples().size()), clip->sampleRate());
  buffers_.emplace(clip.get(), std::make_pair(clip, id));
  return id;
}

VoiceId WebAudioBackend::start(const ClipRef& clip, float volume, float pitch, bool loop) {
  int buffer = bufferFor(clip);
  if (buffer == 0) return kNoVoice;
  return static_cast<VoiceId>(
      skyfling_audio_start(buffer, std::clamp(volume, 0.0f, 1.0f), std::max(std::abs(pitch), 0.01f), loop ? 1 : 0));
}

void WebAudioBackend::stop(VoiceId voice) { skyfling_audio_stop(static_cast<int>(voice)); }

void WebAudioBackend::setVolume(VoiceId voice, float volume) {
  skyfling_audio_set(static_cast<int>(voice), kVolume, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioBackend::setPitch(VoiceId voice, float pitch) {
  skyfling_audio_set(static_cast<int>(voice), kPitch, std::max(std::abs(pitch), 0.01f));
}

}  // namespace audio
