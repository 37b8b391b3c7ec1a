#include "platform/render/particle_system.h"

#include <limits>

#include "platform/render/render_world.h"
#include "platform/runtime/runtime.h"

namespace render {

float ParticleSystem::now() const { return runtime().time().time; }

void ParticleSystem::play() {
  played_ = true;
  stopped_ = false;
  playedAt_ = now();
}

void ParticleSystem::stop() {
  if (!played_ || stopped_) return;
  stopped_ = true;
  stoppedAt_ = now();
}

float ParticleSystem::age() const { return played_ ? now() - playedAt_ : 0; }

float ParticleSystem::emissionEnd() const {
  float planned = loop ? std::numeric_limits<float>::max() : duration;
  if (stopped_ && stoppedAt_ - playedAt_ < planned) return stoppedAt_ - playedAt_;
  return planned;
}

bool ParticleSystem::isEmitting() const { return played_ && age() < emissionEnd(); }

bool ParticleSystem::isPlaying() const {
  if (!played_) return false;
  // A burst alone ends with its particles; continuous emission keeps it going until emission ends.
  float lastBirth = emissionRate > 0 ? emissionEnd() : 0;
  return age() < lastBirth + lifetime;
}

engine::Color ParticleSystem::drawColor() const { return rendererMaterial ? rendererMaterial->color() : color; }

void ParticleSystem::OnEnable() {
  runtime().service<RenderWorld>().add(this);
  if (playOnAwake) play();
}

void ParticleSystem::OnDisable() {
  // A hidden effect is cleared, not paused: shown again it starts over (or stays quiet).
  played_ = false;
  if (auto* world = runtime().findService<RenderWorld>()) world->remove(this);
}

}  // namespace render
