// The rest of the course: booster tunnels, rocks, and the volumes that end a run off the course
// or ask for the next segment.

#include <string>

#include "platform/physics/collider.h"
#include "game/state/tags.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/segment_layout.h"
#include "scene/segment_parts.h"

namespace scene::segment {

using namespace segment_layout;

namespace {

// A glass tunnel along +z from its mouth. Its "booster" volumes are its children, so the ball
// shoots along the tunnel's forward axis: the entry covers the whole front, the exit sits at the
// far end and sends the ball out at the tunnel's height.
GameObject* buildTube(engine::Runtime& rt, GameObject* tubes, int n, const TubeSpot& spot,
                      segment_looks::Materials& m) {
  GameObject* tube = group(rt, "Tube" + std::to_string(n), tubes, spot.mouth);
  float outer = tubeBore + 2 * tubeWall;
  float side = (tubeBore + tubeWall) / 2;
  float mid = tubeLength / 2;
  makeSolid(shape(rt, "floor", tube, {0, -side, mid}, {outer, tubeWall, tubeLength}, render::MeshKind::Box, m.tube),
            "Untagged");
  makeSolid(shape(rt, "roof", tube, {0, side, mid}, {outer, tubeWall, tubeLength}, render::MeshKind::Box, m.tube),
            "Untagged");
  makeSolid(shape(rt, "left", tube, {-side, 0, mid}, {tubeWall, tubeBore, tubeLength}, render::MeshKind::Box, m.tube),
            "Untagged");
  makeSolid(shape(rt, "right", tube, {side, 0, mid}, {tubeWall, tubeBore, tubeLength}, render::MeshKind::Box, m.tube),
            "Untagged");
  prop(rt, "mouth", tube, {}, Vec3{1, 1, 1} * (outer + mouthRingMargin), "ring", m.tubeArrow);
  for (int i = 0; i < tubeArrows; ++i)
    prop(rt, "arrow", tube, {0, 0, tubeLength * static_cast<float>(i + 1) / (tubeArrows + 1)}, arrowSize, "arrow",
         m.tubeArrow);
  trigger(rt, "Entry", tube, {0, 0, -entryAhead}, entrySize, tags::booster);
  trigger(rt, "Exit", tube, {0, 0, tubeLength - exitSize.z / 2}, exitSize, tags::booster);
  tube->setActive(false);
  return tube;
}

}  // namespace

std::vector<GameObject*> buildTubes(engine::Runtime& rt, GameObject* segment) {
  segment_looks::Materials& m = segment_looks::materials(rt);
  GameObject* tubesGroup = group(rt, "Tubes", segment);
  std::vector<GameObject*> built;
  int n = 0;
  for (const TubeSpot& spot : tubes) built.push_back(buildTube(rt, tubesGroup, n++, spot, m));
  return built;
}

void buildRocks(engine::Runtime& rt, GameObject* segment) {
  segment_looks::Materials& m = segment_looks::materials(rt);
  GameObject* rocksGroup = group(rt, "Rocks", segment);
  for (Vec3 at : rocks) {
    GameObject* rock = prop(rt, "rock", rocksGroup, at, Vec3{1, 1, 1} * rockSize, "rock", m.rock);
    rock->setTag(tags::rock);
    dropShadow(rock, rockShadow, shadowFade);
    rock->addComponent<physics::SphereCollider>()->setMaterial(m.rockSurface);
  }
}

void buildVolumes(engine::Runtime& rt, GameObject* segment) {
  float from = -apronLength;
  float span = length - from;
  Vec3 size{missWidth, missHeight, span};
  float x = missInner + missWidth / 2;
  trigger(rt, "missLeft", segment, {-x, missHeight / 2, from + span / 2}, size, tags::miss);
  trigger(rt, "missRight", segment, {x, missHeight / 2, from + span / 2}, size, tags::miss);
  trigger(rt, "cameraoff", segment, {0, missHeight / 2, nextSegmentZ}, {2 * missInner, missHeight, nextSegmentDepth},
          tags::cameraoff);
}

}  // namespace scene::segment
