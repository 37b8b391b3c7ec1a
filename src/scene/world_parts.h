#pragma once
// The pieces buildWorld puts together; each world*.cpp builds one of them.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/runtime/math.h"
#include "scene/blocks.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine
namespace physics {
struct PhysicMaterial;
}  // namespace physics
class RunContext;

namespace scene::world {

// The materials several objects share: a colour written to one reaches every holder.
struct SharedMaterials {
  std::shared_ptr<render::Material> catapult;
  std::shared_ptr<render::Material> catapultBase;
  std::vector<std::shared_ptr<render::Material>> ballSkins;  // in ballSkins order, named by key
};
SharedMaterials makeSharedMaterials();

struct Catapult {
  engine::GameObject* catapult = nullptr;
  engine::GameObject* arm = nullptr;
  engine::GameObject* ball = nullptr;
  engine::GameObject* shootTrigger = nullptr;
  engine::GameObject* hitMark = nullptr;
  engine::GameObject* directions = nullptr;
};
// The catapult with its arm carrying the ball, the launcher's trigger, the markers.
Catapult buildCatapult(engine::Runtime& rt, RunContext& run, const SharedMaterials& materials);

// The main camera; its first child is the speed-boost view effect, its second the "max" sign.
engine::GameObject* buildMainCamera(engine::Runtime& rt, RunContext& run, engine::GameObject* ball);

// The effect templates.
void registerWorldTemplates(engine::Runtime& rt);

}  // namespace scene::world
