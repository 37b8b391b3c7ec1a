#pragma once
// The silent back end: it plays nothing and writes down what would have played, in order, for
// headless runs and tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/backend.h"

namespace audio {

struct PlayRecord {
  std::uint64_t sequence = 0;  // 1 for the first start of this back end, then counting up
  std::string clip;            // the clip's name
  VoiceId voice = kNoVoice;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

class NullBackend : public Backend {
 public:
  VoiceId start(const ClipRef& clip, float volume, float pitch, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  void setPitch(VoiceId voice, float pitch) override;

  // The starts since the last takePlays(), oldest first: the newest kKeptPlays at least, so a
  // long game that never asks keeps no more than twice that.
  static constexpr std::size_t kKeptPlays = 1024;
  const std::vector<PlayRecord>& plays() const { return plays_; }
  // The starts since the last call; the back end forgets them (the host reports each play once).
  std::vector<PlayRecord> takePlays();
  // Voices started and not yet stopped.
  std::size_t liveVoices() const { return live_.size(); }
  // The current volume of a live voice, or -1 when it is not live.
  float volumeOf(VoiceId voice) const;

 private:
  struct Live {
    VoiceId id;
    float volume;
  };
  std::vector<PlayRecord> plays_;
  std::vector<Live> live_;
  std::uint64_t sequence_ = 0;
  VoiceId nextId_ = 1;
};

}  // namespace audio
