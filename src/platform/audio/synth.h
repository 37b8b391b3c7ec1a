#pragma once
// The means to make sounds in code, so a game can ship no audio files: oscillators, noise,
// filters and envelopes evaluated per sample, a track that mixes them over time and levels the
// result, and a recipe (a named function that writes one clip) whose clip is made once per
// process and shared, so a scene reload or a headless test pays nothing.
//
//   std::vector<float> ping() {
//     audio::synth::Track tr(0.3f);
//     tr.add(0, 0.3f, [o = audio::synth::Osc{}](float t) mutable { return audio::synth::pluck(t, 0.05f) * o.sine(880); });
//     return tr.finish(0.5f);   // mono floats at kSampleRate, peak 0.5
//   }
//   constexpr audio::synth::Recipe kPing{"ping", ping, 0.3f};
//   audio::ClipRef clip = audio::synth::made(kPing);   // the same clip on every call
//
// Time `t` is in seconds from the start of the sound; frequencies are in Hz.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"

namespace audio::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kTau = 6.28318530718f;
inline constexpr float kDt = 1.0f / kSampleRate;

// A running phase in cycles, so a sweeping pitch stays continuous.
struct Osc {
  float phase = 0;
  float next(float hz) {
    phase += hz * kDt;
    phase -= std::floor(phase);
    return phase;
  }
  float sine(float hz) { return std::sin(kTau * next(hz)); }
  float triangle(float hz) { return 4 * std::abs(next(hz) - 0.5f) - 1; }
  // A square with its edges rounded off: bright like a chip tune, without the harsh buzz.
  float softSquare(float hz) { return std::tanh(3 * std::sin(kTau * next(hz))); }
};

// Deterministic white noise in -1..1, so every run sounds the same.
struct Noise {
  std::uint32_t state;
  explicit Noise(std::uint32_t seed) : state(seed) {}
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// One-pole low-pass; the cutoff may change per sample.
struct LowPass {
  float y = 0;
  float next(float x, float cutoffHz) {
    float a = 1 - std::exp(-kTau * cutoffHz * kDt);
    y += a * (x - y);
    return y;
  }
};

// Two-pole resonator: rings at its frequency, the body of wood or a bell.
struct Resonator {
  float y1 = 0, y2 = 0;
  float next(float x, float hz, float q) {
    float r = std::exp(-kTau * hz * kDt / (2 * q));
    float y = x + 2 * r * std::cos(kTau * hz * kDt) * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    return y * (1 - r);
  }
};

// A quick rise over `attack`, then an exponential fall with time constant `tau`.
inline float pluck(float t, float tau, float attack = 0.004f) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// Rises and falls once over `length` seconds (a whoosh).
inline float swell(float t, float length) { return t <= 0 || t >= length ? 0 : std::sin(3.14159265f * t / length); }

// An exponential glide from a to b over `length` seconds, then held at b.
inline float glide(float a, float b, float t, float length) { return a * std::pow(b / a, std::min(t / length, 1.0f)); }

// The frequency of a note counted in semitones from A4 (440 Hz).
inline float note(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

// Notes as semitones from A4, for note().
namespace notes {
inline constexpr float C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, D6 = 17, E6 = 19,
                       G6 = 22, A6 = 24, B6 = 26;
}

// A clip being written: sounds are added over spans of seconds and the whole is levelled.
class Track {
 public:
  explicit Track(float seconds) : samples_(static_cast<std::size_t>(seconds * kSampleRate)) {}

  // Adds f(t) for t from 0 to `length`, starting `start` seconds in; f keeps its own state.
  template <class F>
  void add(float start, float length, F f) {
    auto first = static_cast<std::size_t>(start * kSampleRate);
    auto count = static_cast<std::size_t>(length * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i)
      samples_[first + i] += f(static_cast<float>(i) * kDt);
  }

  // Scales to `peak` and fades the last milliseconds, so a clip never ends in a click.
  std::vector<float> finish(float peak);

 private:
  std::vector<float> samples_;
};

// A bright, short bell note: the building block of chimes and fanfares.
void chime(Track& track, float start, float semitones, float tau, float length);
// A chip-tune note (a soft square).
void chipNote(Track& track, float start, float semitones, float tau, float length);

// A named sound made in code. `seconds` is the length its track is made with, so its duration is
// known without making it (a headless run hears nothing but keeps the same timings).
struct Recipe {
  std::string_view name;
  std::vector<float> (*make)();
  float seconds;
};

// The recipe's clip (named after the recipe), made on the first call and shared afterwards; its
// samples are written the first time something asks for them.
ClipRef made(const Recipe& recipe);

// The clip's length in seconds, exactly as made() will make it.
float duration(const Recipe& recipe);

}  // namespace audio::synth
