#pragma once
// A particle effect as data: a burst of `burstCount` particles when it plays, then
// `emissionRate` more per second while it emits (for `duration` seconds, or until stopped when
// looping). Particle k leaves the object's position at its emission time in a direction the back
// end derives from (seed, k), at `speed`, and lives `lifetime` seconds. Nothing here moves
// particles: the back end computes where each one is from these numbers and age(), so an effect
// costs nothing until drawn and replays the same way every time.
// Times are scaled game time: effects stand still while the game is paused.

#include <cstdint>
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace render {

class ParticleSystem : public engine::Behaviour, public DrawListMember {
 public:
  int burstCount = 20;       // released at once by play()
  float emissionRate = 0;    // further particles per second while emitting
  float duration = 1;        // seconds of emission when not looping
  bool loop = false;         // emits at emissionRate until stop()
  float lifetime = 1;        // seconds each particle lives
  float speed = 5;           // start speed in meters per second
  float size = 0.2f;         // particle size in meters
  float gravity = 0;         // downward acceleration in m/s², 0 for none
  std::uint32_t seed = 1;    // picks the directions
  engine::Color color = engine::Color::white();
  std::shared_ptr<Material> rendererMaterial;  // when set, particles take its colours
  bool playOnAwake = true;   // plays each time the object becomes active and enabled

  // Restarts the effect: a new burst now.
  void play();
  // Ends emission; particles already out live their lifetime.
  void stop();
  // True from play() until the last particle has died.
  bool isPlaying() const;
  bool isEmitting() const;
  // Seconds since the last play(); 0 before the first.
  float age() const;
  // Seconds after play() at which emission ended or will end (a huge value while looping).
  float emissionEnd() const;
  // The colour particles are drawn in: the renderer material's main colour, else `color`.
  engine::Color drawColor() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float now() const;
  bool played_ = false;
  float playedAt_ = 0;
  float stoppedAt_ = 0;  // game time; meaningful while stopped_
  bool stopped_ = false;
};

}  // namespace render
