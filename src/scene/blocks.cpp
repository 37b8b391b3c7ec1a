// The small building blocks the scenes are made of.

#include "platform/physics/collider.h"
#include "platform/physics/material.h"
#include "platform/runtime/object.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/material.h"
#include "platform/runtime/runtime.h"
#include "scene/blocks.h"

namespace scene {

using engine::GameObject;
using engine::Vec3;

GameObject* group(engine::Runtime& rt, std::string name, GameObject* parent, Vec3 localPos) {
  GameObject* o = rt.createObject(std::move(name), parent);
  o->transform().setLocalPosition(localPos);
  return o;
}

GameObject* shape(engine::Runtime& rt, std::string name, GameObject* parent, Vec3 localPos, Vec3 size,
                  render::MeshKind mesh, Look look) {
  GameObject* o = group(rt, std::move(name), parent, localPos);
  // The size becomes the object's scale, which is what lets makeSolid fit a collider without being
  // told a size.
  o->transform().setLocalScale(size);
  o->addComponent<render::MeshRenderer>(mesh, std::move(look));
  return o;
}

GameObject* prop(engine::Runtime& rt, std::string name, GameObject* parent, Vec3 localPos, Vec3 size,
                 std::string_view propName, Look look) {
  GameObject* o = shape(rt, std::move(name), parent, localPos, size, render::MeshKind::Custom, std::move(look));
  // shape takes only a mesh kind, so the prop's name is filled in afterwards. The renderer needs
  // no null check because shape has just added it.
  o->getComponent<render::MeshRenderer>()->customMesh = propName;
  return o;
}

GameObject* fadeNearCamera(GameObject* drawn) {
  // `drawn` must already carry a MeshRenderer, as objects from shape, prop and solidBox do; one
  // from group or trigger has none.
  drawn->getComponent<render::MeshRenderer>()->fadesNearCamera = true;
  return drawn;
}

void dropShadow(GameObject* object, float size, float fadeHeight) {
  auto* shadow = object->addComponent<render::BlobShadow>();
  shadow->size = size;
  shadow->fadeHeight = fadeHeight;
}

void makeSolid(GameObject* object, std::string tag, std::shared_ptr<physics::PhysicMaterial> surface) {
  object->setTag(std::move(tag));
  // Its size is left alone, so the object's scale alone stretches it: a shape of size 4, 1, 2 gets
  // a box of 4, 1, 2.
  auto* box = object->addComponent<physics::BoxCollider>();
  // With no surface given, the collider keeps the material it was created with.
  if (surface) box->setMaterial(std::move(surface));
}

GameObject* trigger(engine::Runtime& rt, std::string name, GameObject* parent, Vec3 localPos, Vec3 size,
                    std::string tag) {
  GameObject* o = group(rt, std::move(name), parent, localPos);
  o->setTag(std::move(tag));
  auto* box = o->addComponent<physics::BoxCollider>();
  // Here the size goes to the collider and the scale stays as it was, the reverse of a solid box.
  // Setting both would apply the size twice.
  box->setSize(size);
  box->setIsTrigger(true);
  return o;
}

GameObject* solidBox(engine::Runtime& rt, std::string name, GameObject* parent, Vec3 localPos, Vec3 size, Look look,
                     std::string tag, std::shared_ptr<physics::PhysicMaterial> surface) {
  GameObject* o = shape(rt, std::move(name), parent, localPos, size, render::MeshKind::Box, std::move(look));
  // Must follow shape, whose scale gives the collider its extent.
  makeSolid(o, std::move(tag), std::move(surface));
  return o;
}

}  // namespace scene
