#include "platform/render/blob_shadow.h"

#include <algorithm>

#include "platform/render/render_world.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace render {

// Lifted off the surface so it never fights the surface for depth.
constexpr float kLift = 0.06f;
// A shadow high above its surface is this much wider than one touching it: a soft spread.
constexpr float kSpread = 0.8f;

BlobShadow::Disc BlobShadow::disc() const {
  engine::Vec3 at = transform().position();
  float height;
  engine::Vec3 centre;
  if (const engine::GameObject* from = caster.get()) {
    height = from->transform().position().y - at.y;
    centre = at;
  } else {
    height = at.y - planeY;
    centre = {at.x, planeY, at.z};
  }
  Disc d;
  if (height < 0 || fadeHeight <= 0) return d;
  float t = std::min(height / fadeHeight, 1.0f);
  d.centre = centre + engine::Vec3{0, kLift, 0};
  d.radius = size * 0.5f * (1 + kSpread * t);
  d.alpha = darkness * (1 - t);
  return d;
}

void BlobShadow::OnEnable() { runtime().service<RenderWorld>().add(this); }

void BlobShadow::OnDisable() {
  if (auto* world = runtime().findService<RenderWorld>()) world->remove(this);
}

}  // namespace render
