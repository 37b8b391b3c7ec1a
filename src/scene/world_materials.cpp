// The materials the world's objects share.

#include <memory>

#include "platform/render/material.h"
#include "scene/ball_skins.h"
#include "scene/looks_settings.h"
#include "scene/world_parts.h"

namespace scene::world {

SharedMaterials makeSharedMaterials() {
  SharedMaterials m;
  m.catapult = render::Material::create("catapult", looks::catapult);
  m.catapultBase = render::Material::create("catapultBase", looks::catapultBase);
  // Position i here matches entry i of the skin table, and buildBall dresses the ball in the first
  // one, so the table must hold at least one skin.
  for (const BallSkin& skin : ballSkins) m.ballSkins.push_back(render::Material::create(skinKey(skin), skin.colour));
  return m;
}

}  // namespace scene::world
