#include "platform/audio/synth.h"

#include <map>
#include <mutex>
#include <string>

namespace audio::synth {

std::vector<float> Track::finish(float peak) {
  float top = 0;
  for (float s : samples_) top = std::max(top, std::abs(s));
  float gain = top > 0 ? peak / top : 0;
  std::size_t fade = std::min<std::size_t>(samples_.size(), kSampleRate / 200);
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    std::size_t left = samples_.size() - i;
    float edge = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f;
    samples_[i] *= gain * edge;
  }
  return std::move(samples_);
}

void chime(Track& track, float start, float semitones, float tau, float length) {
  track.add(start, length, [f = note(semitones), tau, a = Osc{}, b = Osc{}](float t) mutable {
    return pluck(t, tau) * (a.sine(f) + 0.3f * b.sine(2 * f));
  });
}

void chipNote(Track& track, float start, float semitones, float tau, float length) {
  track.add(start, length, [f = note(semitones), tau, o = Osc{}](float t) mutable {
    return pluck(t, tau) * 0.6f * o.softSquare(f);
  });
}

ClipRef made(const Recipe& recipe) {
  // Made once per process: tests build many scenes, and a reload must not pay again. A recipe's
  // name identifies its clip.
  static std::mutex guard;
  static std::map<std::string, ClipRef, std::less<>> clips;
  std::lock_guard lock(guard);
  auto found = clips.find(recipe.name);
  if (found != clips.end()) return found->second;
  // Made on first play: a headless run, whose back end plays nothing, never makes its samples.
  ClipRef clip = makeClipOnUse(std::string(recipe.name), duration(recipe), recipe.make, kSampleRate);
  clips.emplace(std::string(recipe.name), clip);
  return clip;
}

float duration(const Recipe& recipe) {
  return static_cast<float>(static_cast<std::size_t>(recipe.seconds * kSampleRate)) / kSampleRate;
}

}  // namespace audio::synth
