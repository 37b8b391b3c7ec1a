// One course segment: the two world looks, trampolines, a hurdle, a rock, a kill pole, the side
// volumes, the sky rings and the volume that asks for the next segment.

#include <memory>
#include <string>

#include "game/course/hurdle_controller.h"
#include "game/course/trampoline_controller.h"
#include "platform/physics/material.h"
#include "platform/render/material.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/course_layout.h"
#include "scene/looks_settings.h"
#include "scene/physics_settings.h"
#include "scene/world_parts.h"

namespace scene::world {

namespace {

using namespace course_layout;

// A world's look: its floor, tagged "ground" (water in world 0, land in world 1); hidden until
// the course builder shows the current world's one.
void buildLook(engine::Runtime& rt, engine::GameObject* segment, int world, engine::Color colour) {
  engine::GameObject* look = rt.createObject("Skin" + std::to_string(world), segment);
  float length = floorEnd - floorStart;
  // Centred half a thickness down, the floor has its top face at the segment's y 0; along z it
  // runs exactly from floorStart to floorEnd. Both looks fill this same space, so only one should
  // be active at a time.
  addSolidBlock(rt, world == 0 ? "water" : "land", look, {0, -floorThickness / 2, floorStart + length / 2},
                {floorWidth, floorThickness, length}, render::Material::create(look->name(), colour), "ground");
  look->setActive(false);
}

void buildTrampolines(engine::Runtime& rt, engine::GameObject* segment, const SharedMaterials& materials) {
  engine::GameObject* group = rt.createObject("Trampolines", segment);
  int n = 0;
  for (float z : trampolineZ) {
    // The trampoline is the pad's parent: a potion-powered ball removes the whole trampoline.
    engine::GameObject* trampoline = rt.createObject("Trampoline" + std::to_string(n++), group);
    trampoline->transform().setLocalPosition({0, 10, z});
    trampoline->addComponent<trampolineController>()->isAir = false;
    // The pad sits at the trampoline's origin and takes the size on itself, which leaves the
    // parent that carries the controller unscaled.
    addSolidBlock(rt, "pad", trampoline, {}, trampolinePadSize, materials.trampoline, "trampoline",
                  materials.trampolineSurface);
  }
}

// The bar and the spikes are separate colliders under one parent, so a contact can tell by tag
// which part was hit, while the controller sits on the parent they share.
void buildHurdles(engine::Runtime& rt, engine::GameObject* segment) {
  engine::GameObject* group = rt.createObject("Hurdles", segment);
  engine::GameObject* hurdle = rt.createObject("Hurdle", group);
  hurdle->transform().setLocalPosition({0, 0, hurdleZ});
  hurdle->addComponent<HurdleController>();
  addSolidBlock(rt, "bar", hurdle, {}, hurdleBarSize, render::Material::create("hurdle", looks::hurdle), "hurdle");
  addSolidBlock(rt, "spikes", hurdle, hurdleSpikesOffset, hurdleSpikesSize,
                render::Material::create("spikes", looks::danger), "kill");
}

void buildHazards(engine::Runtime& rt, engine::GameObject* segment) {
  // The rock brings its own physics material, made anew for each segment; the kill pole below
  // passes none.
  addSolidBlock(rt, "rock", segment, rockCenter, rockSize, render::Material::create("rock", looks::rock), "rock",
                std::make_shared<physics::PhysicMaterial>(physics_settings::rockMaterial()));
  addSolidBlock(rt, "killPole", segment, killPoleCenter, killPoleSize,
                render::Material::create("killPole", looks::danger), "kill");
}

void buildMissVolumes(engine::Runtime& rt, engine::GameObject* segment) {
  float length = floorEnd - floorStart;
  // missInner is the distance from the centre line to the volume's inner face, so half the width
  // is added to reach its centre. With an inner distance of 50 and a width of 20, say, the centre
  // lies at 60 and the volume covers 50 to 70, mirrored on the left.
  float sideX = missInner + missWidth / 2;
  engine::Vec3 size{missWidth, missHeight, length};
  float midZ = floorStart + length / 2;
  addTrigger(rt, "missLeft", segment, {-sideX, missHeight / 2, midZ}, size, "miss");
  addTrigger(rt, "missRight", segment, {sideX, missHeight / 2, midZ}, size, "miss");
}

}  // namespace

// Places ringCount rings in a straight line along z, starting at `first`, which is relative to
// `path`. They all share the one gold material made here.
void buildRings(engine::Runtime& rt, engine::GameObject* path, engine::Vec3 first) {
  auto gold = render::Material::create("ring", looks::ring);
  for (int i = 0; i < ringCount; ++i) {
    // The ring holds its trigger: passing through removes the whole ring.
    engine::GameObject* ring = rt.createObject("ring" + std::to_string(i), path);
    // Ring 0 lies exactly at `first` and ring 3 three spacings further on.
    ring->transform().setLocalPosition(first + engine::Vec3{0, 0, ringSpacing * static_cast<float>(i)});
    // The depth goes into the y scale because the cylinder's axis is its local y until the turn
    // below lays it along z.
    engine::GameObject* hoop = addBlock(rt, "hoop", ring, {}, {ringDiameter, ringDepth / 2, ringDiameter},
                                        render::MeshKind::Cylinder, gold);
    hoop->transform().setLocalEulerAngles({90, 0, 0});  // the cylinder's axis along the course
    // A sibling of the hoop rather than its child, the trigger is free of the hoop's turn and
    // scale, so its depth is given directly along z.
    addTrigger(rt, "point", ring, {}, {ringDiameter, ringDiameter, ringDepth}, "circlepoint");
  }
}

// Builds everything under one root without a parent and returns it, so moving that root moves the
// whole segment. Both looks are left hidden, so no floor shows until one is activated.
engine::GameObject* buildSegment(engine::Runtime& rt, std::string name, const SharedMaterials& materials) {
  engine::GameObject* segment = rt.createObject(std::move(name));
  buildLook(rt, segment, 0, looks::water);
  buildLook(rt, segment, 1, looks::ground);
  buildTrampolines(rt, segment, materials);
  buildHurdles(rt, segment);
  buildHazards(rt, segment);
  buildMissVolumes(rt, segment);
  engine::GameObject* rings = rt.createObject("RingsPath", segment);
  buildRings(rt, rings, {0, ringsHeight, ringsStartZ});
  // Switching off the group takes the hoops and their triggers out together; activating it brings
  // back the whole row.
  rings->setActive(false);
  // Standing on the floor's level, this volume spans the full floor width and is as tall as the
  // miss volumes.
  addTrigger(rt, "cameraoff", segment, {0, missHeight / 2, nextSegmentZ},
             {floorWidth, missHeight, nextSegmentThickness}, "cameraoff");
  return segment;
}

}  // namespace scene::world
