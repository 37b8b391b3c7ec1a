/*
 * Keeps two lists: plays_, a log of starts that stop() leaves alone, and live_, the unstopped
 * voices with their current volumes.
 */
#include "platform/audio/null_backend.h"

#include <algorithm>

namespace audio {

VoiceId NullBackend::start(const ClipRef& clip, float volume, float pitch, bool loop) {
  VoiceId id = nextId_++;
  // 0 is kNoVoice, so a wrapped counter skips it.
  if (nextId_ == kNoVoice) nextId_ = 1;
  // At 2048 records only the newest 1024 stay, so the shift is paid once in 1024 starts, not at
  // each one.
  if (plays_.size() >= 2 * kKeptPlays) plays_.erase(plays_.begin(), plays_.end() - kKeptPlays);
  plays_.push_back({++sequence_, clip ? clip->name() : std::string(), id, volume, pitch, loop});
  live_.push_back({id, volume});
  return id;
}

void NullBackend::stop(VoiceId voice) {
  std::erase_if(live_, [voice](const Live& l) { return l.id == voice; });
}

void NullBackend::setVolume(VoiceId voice, float volume) {
  for (auto& l : live_)
    if (l.id == voice) l.volume = volume;
}

void NullBackend::setPitch(VoiceId, float) {}

std::vector<PlayRecord> NullBackend::takePlays() {
  std::vector<PlayRecord> out;
  out.swap(plays_);
  return out;
}

float NullBackend::volumeOf(VoiceId voice) const {
  auto it = std::find_if(live_.begin(), live_.end(), [voice](const Live& l) { return l.id == voice; });
  return it == live_.end() ? -1.0f : it->volume;
}

}  // namespace audio
