/*
 * Keeps an entry for each voice beside the back end, with its own volume and a computed end time,
 * so whether it still plays is answered from the clock without asking the back end. play() adds an
 * entry, the setters update it and pass the result on, and stop() or endFrame() removes it through
 * release(). Volumes reach the back end through heard(), which applies mute and master volume.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/null_backend.h"

namespace audio {
namespace {
// A pitch of 0 (or below) would stretch a clip forever; the slowest speed counted is 1 %.
float speedOf(float pitch) { return std::max(std::abs(pitch), 0.01f); }
}  // namespace

Audio::Audio(engine::Runtime& rt) : rt_(rt), backend_(std::make_unique<NullBackend>()) {}

Audio::~Audio() {
  for (const auto& v : voices_) backend_->stop(v.id);
}

void Audio::setBackend(std::unique_ptr<Backend> backend) {
  if (!backend) return;
  for (const auto& v : voices_) backend_->stop(v.id);
  // The ids were given out by the old back end and mean nothing to the new one.
  voices_.clear();
  backend_ = std::move(backend);
}

NullBackend* Audio::nullBackend() const { return dynamic_cast<NullBackend*>(backend_.get()); }

float Audio::now() const { return rt_.time().unscaledTime; }

VoiceId Audio::play(const ClipRef& clip, float volume, float pitch, bool loop) {
  if (!clip) return kNoVoice;
  VoiceId id = backend_->start(clip, heard(volume), pitch, loop);
  if (id == kNoVoice) return kNoVoice;
  voices_.push_back({id, loop, pitch, volume, now() + clip->duration() / speedOf(pitch)});
  return id;
}

const Audio::Voice* Audio::findVoice(VoiceId id) const {
  if (id == kNoVoice) return nullptr;
  // A voice past its end time counts as gone even while its entry still waits for endFrame().
  for (const auto& v : voices_)
    if (v.id == id) return (v.loop || now() < v.endsAt) ? &v : nullptr;
  return nullptr;
}

Audio::Voice* Audio::findVoice(VoiceId id) {
  return const_cast<Voice*>(static_cast<const Audio*>(this)->findVoice(id));
}

void Audio::stop(VoiceId voice) {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == voice) {
      release(i);
      return;
    }
}

bool Audio::isPlaying(VoiceId voice) const { return findVoice(voice) != nullptr; }

void Audio::setVolume(VoiceId voice, float volume) {
  Voice* v = findVoice(voice);
  if (!v) return;
  v->volume = volume;
  if (!muted_) backend_->setVolume(voice, heard(volume));
}

void Audio::setMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  for (const Voice& v : voices_) backend_->setVolume(v.id, heard(v.volume));
}

void Audio::setMasterVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == master_) return;
  master_ = volume;
  for (const Voice& v : voices_) backend_->setVolume(v.id, heard(v.volume));
}

float Audio::heard(float own) const { return muted_ ? 0 : own * master_; }

void Audio::setPitch(VoiceId voice, float pitch) {
  Voice* v = findVoice(voice);
  if (!v) return;
  float t = now();
  // Scales the time left by old speed over new: 4 s left at pitch 1 become 2 s at pitch 2. The old
  // pitch is read here, so it must be overwritten only afterwards.
  v->endsAt = t + (v->endsAt - t) * speedOf(v->pitch) / speedOf(pitch);
  v->pitch = pitch;
  backend_->setPitch(voice, pitch);
}

std::size_t Audio::voiceCount() const {
  float t = now();
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [t](const Voice& v) { return v.loop || t < v.endsAt; }));
}

void Audio::endFrame() {
  float t = now();
  // Runs backwards because release() moves the last entry into the freed slot; that entry has
  // already been checked, so none is skipped.
  for (std::size_t i = voices_.size(); i-- > 0;)
    if (!voices_[i].loop && t >= voices_[i].endsAt) release(i);
}

void Audio::release(std::size_t index) {
  backend_->stop(voices_[index].id);
  voices_[index] = voices_.back();
  voices_.pop_back();
}

}  // namespace audio
