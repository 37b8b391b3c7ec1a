// The effect templates the ball copies at run time; each copy removes itself after a short life.

#include "platform/render/particle_system.h"
#include "platform/render/self_destruct.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/world_parts.h"

namespace scene::world {

namespace {

struct Effect {
  const char* name;
  float lifetime;  // seconds the copy lives; as long as its burst is seen
  int burst;
  float speed;
  engine::Color colour;
};

// Short, bright bursts: each lasts just past its particles' one-second life.
constexpr Effect effects[] = {
    // The ball breaking up at the destination, left stuck to what it hit.
    {"SplashesTexture", 1.5f, 30, 4, {1, 1, 1, 1}},
    // Spray when the ball drops into the water world.
    {"waterSplash", 2.0f, 60, 8, {0.7f, 0.85f, 1, 0.9f}},
    // Debris in the ball's own skin (the ball gives it its material).
    {"SplashesDust", 2.0f, 40, 6, {1, 1, 1, 1}},
    // Sparkle at a power-up pickup.
    {"SpeedBoost", 1.5f, 50, 10, {1, 0.9f, 0.3f, 1}},
};

engine::GameObject* buildEffect(engine::Runtime& rt, const Effect& e) {
  engine::GameObject* o = rt.createObject(e.name);
  auto* particles = o->addComponent<render::ParticleSystem>();
  particles->burstCount = e.burst;
  particles->speed = e.speed;
  particles->color = e.colour;
  o->addComponent<render::SelfDestruct>(e.lifetime);
  return o;
}

}  // namespace

void registerWorldTemplates(engine::Runtime& rt) {
  for (const Effect& e : effects) rt.registerTemplate(e.name, [e](engine::Runtime& r) { return buildEffect(r, e); });
}

}  // namespace scene::world
