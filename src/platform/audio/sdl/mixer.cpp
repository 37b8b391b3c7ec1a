/*
 * Mixes a fixed pool of voices into interleaved float frames. start() fills a slot with a clip and
 * a step, the distance in clip samples covered per output frame; mix() reads each voice at its
 * fractional position, adds it to every channel and then limits the sum. A one-shot that runs out
 * is only marked ended, which lets start() reuse its slot.
 */
#include "platform/audio/sdl/mixer.h"

#include <algorithm>
#include <cmath>

namespace audio {

// Headroom: one full-scale clip alone stays below the limiter's knee.
constexpr float kMasterGain = 0.8f;

Mixer::Mixer(int outputRate, int channels, std::size_t maxVoices)
    : outputRate_(std::max(outputRate, 1)), channels_(std::max(channels, 1)), voices_(std::max<std::size_t>(maxVoices, 1)) {}

double Mixer::stepFor(const AudioClip& clip, float pitch) const {
  // A 22050 Hz clip on a 44100 Hz output advances 0.5 samples per frame at pitch 1, and 1 at pitch
  // 2.
  return std::max(std::abs(static_cast<double>(pitch)), 0.01) * clip.sampleRate() / outputRate_;
}

Mixer::Voice* Mixer::find(VoiceId id) {
  if (id == kNoVoice) return nullptr;
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

VoiceId Mixer::start(const ClipRef& clip, float volume, float pitch, bool loop) {
  // Asking for the samples here makes them now if they are made on use, rather than during mix().
  if (!clip || clip->samples().empty() || clip->sampleRate() <= 0) return kNoVoice;
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (v.id == kNoVoice || v.ended) {
      slot = &v;
      break;
    }
  // With the pool full, the one-shot with the lowest id gives way. Loops are not replaced, so a
  // pool full of loops refuses the new voice.
  if (!slot) {
    for (Voice& v : voices_)
      if (!v.loop && (!slot || v.id < slot->id)) slot = &v;
  }
  if (!slot) return kNoVoice;
  VoiceId id = nextId_++;
  if (nextId_ == kNoVoice) nextId_ = 1;
  *slot = Voice{id, clip, 0, stepFor(*clip, pitch), std::clamp(volume, 0.0f, 1.0f), loop, false};
  return id;
}

void Mixer::stop(VoiceId voice) {
  if (Voice* v = find(voice)) *v = Voice{};
}

void Mixer::setVolume(VoiceId voice, float volume) {
  if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::setPitch(VoiceId voice, float pitch) {
  if (Voice* v = find(voice)) v->step = stepFor(*v->clip, pitch);
}

void Mixer::setOutput(int outputRate, int channels) {
  int rate = std::max(outputRate, 1);
  // Needs the old rate, so it precedes the assignment: going from 44100 to 22050 doubles each step
  // and keeps the pitch heard.
  for (Voice& v : voices_) v.step *= static_cast<double>(outputRate_) / rate;
  outputRate_ = rate;
  channels_ = std::max(channels, 1);
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels_, 0.0f);
  for (Voice& v : voices_) {
    if (v.id == kNoVoice || v.ended) continue;
    const std::vector<float>& s = v.clip->samples();
    const auto count = static_cast<double>(s.size());
    for (int f = 0; f < frames; ++f) {
      if (v.position >= count) {
        if (!v.loop) {
          v.ended = true;
          break;
        }
        // Keeps the overshoot so the loop stays in time: position 100.5 in a 100-sample clip
        // continues at 0.5.
        v.position = std::fmod(v.position, count);
      }
      auto i = static_cast<std::size_t>(v.position);
      float frac = static_cast<float>(v.position - static_cast<double>(i));
      // The sample after the last is the first again for a loop, silence for a one-shot.
      float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
      // Blends the two neighbouring samples: position 2.25 takes three quarters of sample 2 and
      // one quarter of sample 3.
      float value = (s[i] + (next - s[i]) * frac) * v.volume;
      for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += value;
      v.position += v.step;
    }
  }
  // tanh holds any sum within -1..1: one full-scale voice gives about 0.66, two in step about
  // 0.92.
  for (int i = 0; i < frames * channels_; ++i) out[i] = std::tanh(out[i] * kMasterGain);
}

std::size_t Mixer::soundingVoices() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != kNoVoice && !v.ended; }));
}

}  // namespace audio
