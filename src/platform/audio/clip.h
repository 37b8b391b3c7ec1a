#pragma once
// A sound: a name, a length in seconds and, when it has been made, its mono samples.
// Clips never change once made and are shared by every source that plays them. A clip may be
// made on first use: a run that never plays it (headless, the null back end) never pays for it.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace audio {

class AudioClip {
 public:
  // A clip known only by its length (headless runs and tests need no samples).
  AudioClip(std::string name, float durationSeconds);
  // A clip of mono float samples in -1..1; its length follows from the count and the rate.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  // A clip of the given length whose samples `make` writes on the first call of samples();
  // `make` must give exactly durationSeconds × sampleRate of them (rounded down).
  using Maker = std::vector<float> (*)();
  AudioClip(std::string name, float durationSeconds, Maker make, int sampleRate);

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  // Makes them first if they are made on use; safe to call from several threads.
  const std::vector<float>& samples() const;
  int sampleRate() const { return sampleRate_; }  // 0 when there are no samples
  // True once the samples exist (always, for a clip given its samples).
  bool made() const;

 private:
  std::string name_;
  float duration_;
  mutable std::vector<float> samples_;
  int sampleRate_ = 0;
  Maker make_ = nullptr;
  mutable std::once_flag making_;
  mutable std::atomic<bool> made_{false};
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Shorthand for a shared clip.
inline ClipRef makeClip(std::string name, float durationSeconds) {
  return std::make_shared<const AudioClip>(std::move(name), durationSeconds);
}
inline ClipRef makeClip(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}
inline ClipRef makeClipOnUse(std::string name, float durationSeconds, AudioClip::Maker make, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), durationSeconds, make, sampleRate);
}

}  // namespace audio
