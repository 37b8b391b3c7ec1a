#pragma once
// Draws its object's transform as one of the built-in shapes (or a prop built in code) in a
// shared material. The enabled flag is the visibility switch the game flips (a dead ball's
// renderer off, a revive's back on).

#include <memory>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/runtime/component.h"

namespace render {

// Unit shapes centred on the object's origin, sized by its scale: sphere of diameter 1, box of
// side 1, cylinder and capsule 2 high and 1 across along y, plane 10 × 10 and quad 1 × 1 facing
// up (plane) or facing -z (quad). Custom names a compound prop the renderer builds in code.
enum class MeshKind { Sphere, Box, Cylinder, Capsule, Plane, Quad, Custom };

class MeshRenderer : public engine::Behaviour, public DrawListMember {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshKind kind, std::shared_ptr<Material> material) : mesh(kind), material(std::move(material)) {}

  MeshKind mesh = MeshKind::Sphere;
  std::string customMesh;              // the prop's name when mesh is Custom
  std::shared_ptr<Material> material;  // shared; null draws in the back end's default look
  // Small things the camera flies through (coins, pickups, rings) fade out as they come near the
  // camera, over the main camera's near-fade range, so none of them ever fills the view.
  bool fadesNearCamera = false;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace render
