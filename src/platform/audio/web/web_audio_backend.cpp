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
// the player's next gesture, so a game that comes back after a shown replay would be mute. The
// context is made at the player's first touch, click or key (Module.skyflingAudioUnlock), which
// browsers wait for before a page may sound anyway: made before the first frame, it took a fifth
// of the time to it. 0: no Web Audio; 1: the context waits for that gesture; 2: it is there.
EM_JS(int, skyfling_audio_open, (), {
  var Context = self.AudioContext || self.webkitAudioContext;
  if (!Context) return 0;
  var audio = Module.skyflingAudio = {context: null, out: null, limiter: null, buffers: [null], voices: new Map()};
  // Headroom, then a limiter: many overlapping effects get louder without ever clipping.
  audio.connect = function (context) {
    audio.context = context;
    audio.limiter = context.createDynamicsCompressor();
    audio.limiter.threshold.value = -6;
    audio.limiter.ratio.value = 12;
    audio.out = context.createGain();
    audio.out.gain.value = 0.8;
    audio.out.connect(audio.limiter).connect(context.destination);
  };
  if (Module.skyflingAudioContext) {
    audio.connect(Module.skyflingAudioContext);
    return 2;
  }
  if (!Module.skyflingAudioUnlock) {
    var gestures = ["touchend", "mousedown", "keydown"];
    var listen = function (on) {
      gestures.forEach(function (type) { (on ? addEventListener : removeEventListener)(type, unlock, true); });
    };
    // Each of these may be the first gesture. A browser that will not make the context leaves the
    // game silent.
    var unlock = Module.skyflingAudioUnlock = function () {
      var context = Module.skyflingAudioContext;
      if (!context) {
        try { context = new Context(); } catch (e) { listen(false); return; }
        Module.skyflingAudioContext = context;
        if (Module.skyflingAudio) {
          Module.skyflingAudio.connect(context);
          _skyfling_audio_context_made();
        }
      }
      if (context.state !== "running") context.resume();
      else listen(false);
    };
    listen(true);
  }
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
  if (audio.out) {
    audio.out.disconnect();
    audio.limiter.disconnect();
  }
  delete Module.skyflingAudio;
});

// The pointer is a byte address and HEAPF32 counts floats, so address 4096 becomes index 1024.
// set() copies the samples into the buffer. Slot 0 is filled with null from the outset, so real
// buffers number from 1 and 0 can mean that the browser refused the count or rate.
EM_JS(int, skyfling_audio_buffer, (const float* samples, int count, int rate), {
  var audio = Module.skyflingAudio;
  var buffer;
  try { buffer = audio.context.createBuffer(1, count, rate); } catch (e) { return 0; }
  buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  audio.buffers.push(buffer);
  return audio.buffers.length - 1;
});

EM_JS(void, skyfling_audio_start, (int id, int bufferId, float volume, float pitch, int loop), {
  var audio = Module.skyflingAudio;
  var source = audio.context.createBufferSource();
  var gain = audio.context.createGain();
  source.buffer = audio.buffers[bufferId];
  source.loop = !!loop;
  source.playbackRate.value = pitch;
  gain.gain.value = volume;
  source.connect(gain).connect(audio.out);
  audio.voices.set(id, {source: source, gain: gain});
  source.onended = function () { gain.disconnect(); audio.voices.delete(id); };
  source.start();
});

// An id that has already ended is no longer in the map and is ignored.
EM_JS(void, skyfling_audio_stop, (int id), {
  var voice = Module.skyflingAudio.voices.get(id);
  if (voice) voice.source.stop();
});

EM_JS(void, skyfling_audio_set, (int id, int what, float value), {
  var voice = Module.skyflingAudio.voices.get(id);
  if (voice) (what ? voice.source.playbackRate : voice.gain.gain).value = value;
});

// These must agree with skyfling_audio_set, where zero picks the gain and anything else the
// playback rate.
constexpr int kVolume = 0, kPitch = 1;

// The page's back end of the moment, which the page's sound context is made for.
WebAudioBackend* gOpen = nullptr;

float audible(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
float playable(float pitch) { return std::max(std::abs(pitch), 0.01f); }

}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::open() {
  const int opened = skyfling_audio_open();
  if (!opened) return nullptr;
  std::unique_ptr<WebAudioBackend> backend(new WebAudioBackend());
  backend->contextMade_ = opened == 2;
  gOpen = backend.get();
  return backend;
}

WebAudioBackend::~WebAudioBackend() {
  skyfling_audio_close();
  if (gOpen == this) gOpen = nullptr;
}

void WebAudioBackend::contextMade() {
  contextMade_ = true;
  for (auto& [id, loop] : waitingLoops_) play(id, loop.clip, loop.volume, loop.pitch, true);
  waitingLoops_.clear();
}

int WebAudioBackend::bufferFor(const ClipRef& clip) {
  if (!clip || clip->samples().empty() || clip->sampleRate() <= 0) return 0;
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) return it->second.second;
  int id = skyfling_audio_buffer(clip->samples().data(), static_cast<int>(clip->samples().size()), clip->sampleRate());
  // A refused buffer is remembered as 0 too, so later starts of that clip fail at once without
  // asking the browser again.
  buffers_.emplace(clip.get(), std::make_pair(clip, id));
  return id;
}

VoiceId WebAudioBackend::start(const ClipRef& clip, float volume, float pitch, bool loop) {
  // A clip made on use knows its rate before its samples, which wait for a context to play in.
  if (!clip || clip->sampleRate() <= 0) return kNoVoice;
  const VoiceId id = nextVoice_++;
  if (!contextMade_) {
    if (loop) waitingLoops_.emplace(id, WaitingLoop{clip, volume, pitch});
    return id;
  }
  return play(id, clip, volume, pitch, loop) ? id : kNoVoice;
}

bool WebAudioBackend::play(VoiceId id, const ClipRef& clip, float volume, float pitch, bool loop) {
  const int buffer = bufferFor(clip);
  if (buffer == 0) return false;
  skyfling_audio_start(static_cast<int>(id), buffer, audible(volume), playable(pitch), loop ? 1 : 0);
  return true;
}

void WebAudioBackend::stop(VoiceId voice) {
  waitingLoops_.erase(voice);
  skyfling_audio_stop(static_cast<int>(voice));
}

void WebAudioBackend::setVolume(VoiceId voice, float volume) {
  if (auto waiting = waitingLoops_.find(voice); waiting != waitingLoops_.end()) waiting->second.volume = volume;
  skyfling_audio_set(static_cast<int>(voice), kVolume, audible(volume));
}

void WebAudioBackend::setPitch(VoiceId voice, float pitch) {
  if (auto waiting = waitingLoops_.find(voice); waiting != waitingLoops_.end()) waiting->second.pitch = pitch;
  skyfling_audio_set(static_cast<int>(voice), kPitch, playable(pitch));
}

}  // namespace audio

// The page's gesture made the sound context (skyfling_audio_open's unlock).
extern "C" EMSCRIPTEN_KEEPALIVE void skyfling_audio_context_made() {
  if (audio::gOpen) audio::gOpen->contextMade();
}
