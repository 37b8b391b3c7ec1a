#pragma once
// The pieces buildCourseSegment puts together; each segment_*.cpp builds one group of them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/runtime/math.h"
#include "scene/blocks.h"
#include "scene/segment_looks.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine
namespace physics {
struct PhysicMaterial;
}

namespace scene::segment {

using engine::GameObject;
using engine::Vec3;

// "Skin0" (water) and "Skin1" (ground), inactive.
void buildWorldLooks(engine::Runtime& rt, GameObject* segment);
// "Trampolines", with their "PowerupSpawner" children where the layout asks for them.
void buildTrampolines(engine::Runtime& rt, GameObject* segment);
// An inactive spawner offering one of the four power-ups (the last one least often).
GameObject* buildSpawner(engine::Runtime& rt, GameObject* parent, Vec3 localPos);
// "PowerUps": the free-standing spawners.
void buildAirSpawners(engine::Runtime& rt, GameObject* segment);
// "Hurdles" (ordinary hurdles, the three-variant hurdles, watchers, storm clouds) and
// "Cannons" (cannon towers, which move into "Hurdles" once they run).
void buildHurdles(engine::Runtime& rt, GameObject* segment);
// "Tubes": the booster tunnels, all inactive; returned in layout order for the power-up
// controller, which switches one on.
std::vector<GameObject*> buildTubes(engine::Runtime& rt, GameObject* segment);
// "Rocks" and "Coins".
void buildRocks(engine::Runtime& rt, GameObject* segment);
void buildCoins(engine::Runtime& rt, GameObject* segment);
// A row of "circlepoint" rings along +z from the parent's origin.
void buildRings(engine::Runtime& rt, GameObject* path);
// The side "miss" volumes and the "cameraoff" volume.
void buildVolumes(engine::Runtime& rt, GameObject* segment);

}  // namespace scene::segment
