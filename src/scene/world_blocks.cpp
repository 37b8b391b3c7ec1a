/*
 * Makes the simple objects the world is put together from: a drawn block, a block that also
 * collides, and an undrawn trigger volume. The solid block is the drawn one with a tag and a
 * collider added. Positions are relative to the parent passed in.
 */
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/material.h"
#include "platform/render/material.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/ball_skins.h"
#include "scene/looks_settings.h"
#include "scene/world_parts.h"

namespace scene::world {

// Each call makes a new set, so objects share a colour only when their builders are handed the
// same set.
SharedMaterials makeSharedMaterials() {
  SharedMaterials m;
  m.catapult = render::Material::create("catapult", looks::catapult);
  m.catapultBase = render::Material::create("catapultBase", looks::catapultBase);
  for (const BallSkin& skin : ballSkins) m.ballSkins.push_back(render::Material::create(skinKey(skin), skin.colour));
  return m;
}

engine::GameObject* addBlock(engine::Runtime& rt, std::string name, engine::GameObject* parent, engine::Vec3 localPos,
                             engine::Vec3 size, render::MeshKind mesh, std::shared_ptr<render::Material> material) {
  engine::GameObject* o = rt.createObject(std::move(name), parent);
  o->transform().setLocalPosition(localPos);
  // The size becomes the object's scale, so a child hung under a block would be stretched with it.
  o->transform().setLocalScale(size);
  o->addComponent<render::MeshRenderer>(mesh, std::move(material));
  return o;
}

engine::GameObject* addSolidBlock(engine::Runtime& rt, std::string name, engine::GameObject* parent,
                                  engine::Vec3 localPos, engine::Vec3 size, std::shared_ptr<render::Material> material,
                                  std::string tag, std::shared_ptr<physics::PhysicMaterial> surface) {
  engine::GameObject* o = addBlock(rt, std::move(name), parent, localPos, size, render::MeshKind::Box, std::move(material));
  o->setTag(std::move(tag));
  // The collider gets no size here because the scale set by addBlock carries it; with a null
  // surface it keeps its default material.
  auto* box = o->addComponent<physics::BoxCollider>();
  if (surface) box->setMaterial(std::move(surface));
  return o;
}

engine::GameObject* addTrigger(engine::Runtime& rt, std::string name, engine::GameObject* parent, engine::Vec3 localPos,
                               engine::Vec3 size, std::string tag) {
  engine::GameObject* o = rt.createObject(std::move(name), parent);
  o->transform().setLocalPosition(localPos);
  o->setTag(std::move(tag));
  auto* box = o->addComponent<physics::BoxCollider>();
  // The collider itself holds the size and the object's scale stays untouched, unlike a solid
  // block.
  box->setSize(size);
  box->setIsTrigger(true);
  return o;
}

}  // namespace scene::world
