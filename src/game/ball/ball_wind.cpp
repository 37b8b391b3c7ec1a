#include "game/ball/ball_wind.h"

#include <algorithm>
#include <cmath>

#include "game/state/run_flow.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void BallWind::Start() { source_ = gameObject().getComponent<audio::AudioSource>(); }

void BallWind::Update() {
  audio::AudioSource* source = source_.get();
  if (!source) return;
  bool running = run_.flow().is(GameStates::Running);
  const auto* body = gameObject().getComponent<physics::Rigidbody>();
  // A pause holds the ball in the air; the wind drops while it waits.
  bool moving = running && body && runtime().time().timeScale > 0;
  float speed = moving ? body->velocity().length() : 0;
  float loudness = std::clamp((speed - quietSpeed) / std::max(fullSpeed - quietSpeed, 1.0f), 0.0f, 1.0f);
  // Unscaled, so the wind also eases off during a pause instead of freezing mid-gust.
  float k = 1 - std::exp(-follow * runtime().time().unscaledDeltaTime);
  volume_ += (loudness * maxVolume - volume_) * k;
  if (volume_ < 0.005f && loudness == 0) {
    if (source->isPlaying()) source->stop();
    volume_ = 0;
    return;
  }
  source->setVolume(volume_);
  source->setPitch(0.8f + 0.6f * loudness);
  if (!source->isPlaying()) source->play();
}
