// The two looks of a segment: "Skin0", the water world, and "Skin1", the ground world. Each has
// its own surface tagged "ground" (the ball is lost on it) and its own scenery off the course.

#include <string>

#include "game/course/rotators.h"
#include "game/state/tags.h"
#include "platform/physics/collider.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/segment_layout.h"
#include "scene/segment_parts.h"

namespace scene::segment {

namespace {

using namespace segment_layout;

// The surface and the apron behind it, in the world's own prop ("water" or "ground"): a 10 × 10
// plane scaled over the area, with a solid slab below its top. The apron runs on under the
// surface's first meters: ending both at the same line left a slit at the step through which
// the sky showed.
void addSurface(engine::Runtime& rt, GameObject* look, std::string_view propName, const Look& material) {
  auto slab = [&](std::string name, float top, float zFrom, float zTo) {
    float span = zTo - zFrom;
    GameObject* o = prop(rt, std::move(name), look, {0, top, zFrom + span / 2}, {surfaceWidth / 10, 1, span / 10},
                         propName, material);
    o->setTag(tags::ground);
    auto* box = o->addComponent<physics::BoxCollider>();
    box->setSize({10, surfaceThickness, 10});
    box->setCenter({0, -surfaceThickness / 2, 0});
  };
  slab(std::string(propName), 0, 0, length);
  slab("apron", -apronDrop, -apronLength, apronOverlap);
}

void buildWater(engine::Runtime& rt, GameObject* segment, segment_looks::Materials& m) {
  GameObject* look = group(rt, "Skin0", segment);
  addSurface(rt, look, "water", m.water);
  GameObject* buoys = group(rt, "buoys", look);
  for (float z = 0; z < length; z += buoySpacing)
    for (float x : {-buoyX, buoyX})
      shape(rt, "buoy", buoys, {x, buoySize.y / 4, z}, {buoySize.x, buoySize.y / 2, buoySize.z},
            render::MeshKind::Cylinder, m.buoy);
  for (Vec3 at : islands) {
    GameObject* island = shape(rt, "island", look, at, islandSize, render::MeshKind::Sphere, m.sand);
    // The palm is a child of a squashed island: give it the island's scale back.
    prop(rt, "palm", island, {0, 0.5f + palmSize.y / 2 / islandSize.y, 0},
         {palmSize.x / islandSize.x, palmSize.y / islandSize.y, palmSize.z / islandSize.z}, "tree", m.tree);
  }
  GameObject* tower = group(rt, "lighthouse", look, lighthouse);
  shape(rt, "tower", tower, {0, lighthouseSize.y / 2, 0}, {lighthouseSize.x, lighthouseSize.y / 2, lighthouseSize.z},
        render::MeshKind::Cylinder, m.lighthouse);
  prop(rt, "lamp", tower, {0, lighthouseSize.y + lighthouseSize.x / 2, 0}, Vec3{1, 1, 1} * lighthouseSize.x, "cone",
       m.danger);
  look->setActive(false);
}

void buildGround(engine::Runtime& rt, GameObject* segment, segment_looks::Materials& m) {
  GameObject* look = group(rt, "Skin1", segment);
  addSurface(rt, look, "ground", m.grass);
  GameObject* trees = group(rt, "trees", look);
  int row = 0;
  for (float z = 0; z < length; z += treeSpacing, ++row) {
    float x = row % 2 == 0 ? treeNearX : treeFarX;
    for (float side : {-1.f, 1.f}) prop(rt, "tree", trees, {side * x, treeSize.y / 2, z}, treeSize, "tree", m.tree);
  }
  for (Vec3 at : hills) shape(rt, "hill", look, at, hillSize, render::MeshKind::Sphere, m.hill);
  GameObject* mill = group(rt, "windmill", look, windmill);
  shape(rt, "tower", mill, {0, windmillTowerSize.y / 2, 0},
        {windmillTowerSize.x, windmillTowerSize.y / 2, windmillTowerSize.z}, render::MeshKind::Cylinder, m.windmill);
  // The sails turn about their hub's y axis, which is laid along x to face the course.
  GameObject* hub = group(rt, "sails", mill, {-windmillTowerSize.x / 2 - 1, windmillTowerSize.y, 0});
  hub->transform().setLocalEulerAngles({0, 0, 90});
  hub->addComponent<Rotator>()->speed = windmillSailSpeed;
  shape(rt, "sail", hub, {}, {sailLength, sailThickness, sailWidth}, render::MeshKind::Box, m.hurdle);
  shape(rt, "sail", hub, {}, {sailWidth, sailThickness, sailLength}, render::MeshKind::Box, m.hurdle);
  look->setActive(false);
}

}  // namespace

void buildWorldLooks(engine::Runtime& rt, GameObject* segment) {
  segment_looks::Materials& m = segment_looks::materials(rt);
  buildWater(rt, segment, m);
  buildGround(rt, segment, m);
}

}  // namespace scene::segment
