#pragma once
// A sound: a name, a length in seconds and, when it has been made, its mono samples.
// Clips never change once made and are shared by every source that plays them.

#include <memory>
#include <string>
#include <vector>

namespace audio {

class AudioClip {
 public:
  // A clip known only by its length (headless runs and tests need no samples).
  AudioClip(std::string name, float durationSeconds);
  // A clip of mono float samples in -1..1; its length follows from the count and the rate.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }  // 0 when there are no samples

 private:
  std::string name_;
  float duration_;
  std::vector<float> samples_;
  int sampleRate_ = 0;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Shorthand for a shared clip.
inline ClipRef makeClip(std::string name, float durationSeconds) {
  return std::make_shared<const AudioClip>(std::move(name), durationSeconds);
}
inline ClipRef makeClip(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace audio
