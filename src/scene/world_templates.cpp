// Templates the game copies at run time: the effects (each copy removes itself after a short
// life), the ring burst, the course segment and the sky ring path.

#include <string>

#include "platform/render/particle_system.h"
#include "platform/render/self_destruct.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/looks_settings.h"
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

// The ring burst is removed by the ball itself two seconds after it spawned it.
constexpr Effect ringBurst{ringBurstTemplate, 0, 25, 5, looks::ring};

engine::GameObject* buildEffect(engine::Runtime& rt, const Effect& e) {
  engine::GameObject* o = rt.createObject(e.name);
  auto* particles = o->addComponent<render::ParticleSystem>();
  particles->burstCount = e.burst;
  particles->speed = e.speed;
  particles->color = e.colour;
  if (e.lifetime > 0) o->addComponent<render::SelfDestruct>(e.lifetime);
  return o;
}

}  // namespace

void registerWorldTemplates(engine::Runtime& rt, const SharedMaterials& materials) {
  for (const Effect& e : effects) rt.registerTemplate(e.name, [e](engine::Runtime& r) { return buildEffect(r, e); });
  rt.registerTemplate(ringBurst.name, [](engine::Runtime& r) { return buildEffect(r, ringBurst); });
  rt.registerTemplate(segmentTemplate,
                      [materials](engine::Runtime& r) { return buildSegment(r, segmentTemplate, materials); });
  rt.registerTemplate(ringPathTemplate, [](engine::Runtime& r) {
    engine::GameObject* path = r.createObject(ringPathTemplate);
    buildRings(r, path, {});
    return path;
  });
}

}  // namespace scene::world
