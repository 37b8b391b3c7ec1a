/*
 * Builds clips from a length alone, from given samples, or with a maker that runs on first use.
 */
#include "platform/audio/clip.h"

namespace audio {

AudioClip::AudioClip(std::string name, float durationSeconds)
    : name_(std::move(name)), duration_(durationSeconds > 0 ? durationSeconds : 0) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : 0) {
  // 22050 samples at a rate of 44100 last 0.5 s; without a positive rate the length is 0.
  duration_ = sampleRate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_) : 0;
  if (sampleRate_ == 0) samples_.clear();
}

// make_ depends on sampleRate_, which is declared earlier in the class and therefore initialised
// first.
AudioClip::AudioClip(std::string name, float durationSeconds, Maker make, int sampleRate)
    : name_(std::move(name)),
      duration_(durationSeconds > 0 ? durationSeconds : 0),
      sampleRate_(make && sampleRate > 0 ? sampleRate : 0),
      make_(sampleRate_ > 0 ? make : nullptr) {}

const std::vector<float>& AudioClip::samples() const {
  if (make_)
    std::call_once(making_, [this] {
      samples_ = make_();
      made_.store(true, std::memory_order_release);
    });
  return samples_;
}

bool AudioClip::made() const { return !make_ || made_.load(std::memory_order_acquire); }

}  // namespace audio
