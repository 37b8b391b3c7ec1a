// The course segment as a whole, and the templates the course builder and the ball copy.

#include "scene/segment.h"

#include "game/course/powerup_controller.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/segment_layout.h"
#include "scene/segment_looks.h"
#include "scene/segment_parts.h"

namespace scene {

namespace {

// The burst at a collected coin or ring and at a bounce; the ball removes the copy two seconds
// later. The ball leaves it behind at 30 to 170 m/s, so it must spread fast and big to be seen.
constexpr int burstCount = 30;
constexpr float burstSpeed = 8;
constexpr float burstSize = 0.6f;

engine::GameObject* buildRingBurst(engine::Runtime& rt) {
  engine::GameObject* o = rt.createObject(kRingBurstTemplate);
  auto* particles = o->addComponent<render::ParticleSystem>();
  particles->burstCount = burstCount;
  particles->speed = burstSpeed;
  particles->size = burstSize;
  particles->color = segment_looks::ring;
  return o;
}

engine::GameObject* buildRingPath(engine::Runtime& rt) {
  engine::GameObject* path = rt.createObject(kRingPathTemplate);
  segment::buildRings(rt, path);
  return path;
}

}  // namespace

engine::GameObject* buildCourseSegment(engine::Runtime& rt) {
  using namespace segment;
  engine::GameObject* root = rt.createObject("Envoirment");
  buildWorldLooks(rt, root);
  buildTrampolines(rt, root);
  buildHurdles(rt, root);
  buildRocks(rt, root);
  buildCoins(rt, root);
  buildAirSpawners(rt, root);
  std::vector<engine::GameObject*> tubes = buildTubes(rt, root);
  GameObject* rings = group(rt, "RingsPath", root, {0, segment_layout::ringsHeight, segment_layout::ringsStartZ});
  buildRings(rt, rings);
  buildVolumes(rt, root);
  // One tube per segment, and one segment in two offers a power-up from one of its spawners.
  auto* powerUps = root->addComponent<PowerupController>();
  powerUps->tubes.assign(tubes.begin(), tubes.end());
  return root;
}

void registerCourseTemplates(engine::Runtime& rt) {
  rt.registerTemplate(kSegmentTemplate, [](engine::Runtime& r) { return buildCourseSegment(r); });
  rt.registerTemplate(kRingPathTemplate, buildRingPath);
  rt.registerTemplate(kRingBurstTemplate, buildRingBurst);
}

std::shared_ptr<render::Material> courseTrampolineMaterial(engine::Runtime& rt) {
  return segment_looks::materials(rt).trampoline;
}

}  // namespace scene
