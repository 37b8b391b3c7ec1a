#pragma once
// The small building blocks the world, the course segment and the demo scene are made of.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/mesh_renderer.h"
#include "platform/runtime/math.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine
namespace physics {
struct PhysicMaterial;
}

namespace scene {

using Look = std::shared_ptr<render::Material>;

// An empty object under `parent` at a local position: a group or a pivot.
engine::GameObject* group(engine::Runtime& rt, std::string name, engine::GameObject* parent,
                          engine::Vec3 localPos = {});
// A drawn object of that size (its scale) with a built-in shape.
engine::GameObject* shape(engine::Runtime& rt, std::string name, engine::GameObject* parent, engine::Vec3 localPos,
                          engine::Vec3 size, render::MeshKind mesh, Look look);
// A drawn object of that size with one of the renderer's props ("coin", "rock", "trampoline" ...).
engine::GameObject* prop(engine::Runtime& rt, std::string name, engine::GameObject* parent, engine::Vec3 localPos,
                         engine::Vec3 size, std::string_view propName, Look look);
// Lets a drawn object fade out near the camera (the main camera's near-fade range): for small
// things the camera flies through. Returns the object.
engine::GameObject* fadeNearCamera(engine::GameObject* drawn);
// A soft shadow on the surface (y 0) under the object, `size` across when touching it and gone
// at `fadeHeight` above it.
void dropShadow(engine::GameObject* object, float size, float fadeHeight);
// Gives the object a box collider filling its unit shape (so its scale), tagged.
void makeSolid(engine::GameObject* object, std::string tag, std::shared_ptr<physics::PhysicMaterial> surface = nullptr);
// A drawn box made solid: shape, then makeSolid.
engine::GameObject* solidBox(engine::Runtime& rt, std::string name, engine::GameObject* parent, engine::Vec3 localPos,
                             engine::Vec3 size, Look look, std::string tag,
                             std::shared_ptr<physics::PhysicMaterial> surface = nullptr);
// An invisible trigger box of that size, tagged.
engine::GameObject* trigger(engine::Runtime& rt, std::string name, engine::GameObject* parent, engine::Vec3 localPos,
                            engine::Vec3 size, std::string tag);

}  // namespace scene
