#pragma once
// BallWind: the air rushing past the ball in flight, a looped wind on the ball's own audio
// source that grows louder and brighter with the ball's speed while the run is on, and dies
// away when the run ends. Inputs each frame: the game state and the ball's velocity; output:
// the source's volume and pitch.

#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace audio {
class AudioSource;
}

class BallWind : public engine::Behaviour {
 public:
  explicit BallWind(RunContext& run) : run_(run) {}

  float quietSpeed = 15;    // below this speed (m/s) the wind is not heard (scene)
  float fullSpeed = 150;    // from this speed on it blows at full volume (scene)
  float maxVolume = 0.45f;  // under the effects, which must stay clear (scene)
  float follow = 6;         // how quickly the volume follows the speed, per second (scene)

  void Start() override;
  void Update() override;

 private:
  engine::Ref<audio::AudioSource> source_;
  float volume_ = 0;
  RunContext& run_;
};
