/*
 * Turns the colour constants of the course into named render materials and adds two physics
 * surfaces for trampolines and rocks. All of it happens in one constructor: the initialisers make
 * each material with its plain colour, then the body sets an emission colour on the reward
 * materials and the tunnel chevrons. Builders reach the finished set through the runtime's service
 * lookup and pass its members on to the parts they make.
 */
#include "scene/segment_looks.h"

#include "platform/physics/material.h"
#include "platform/render/material.h"
#include "scene/looks_settings.h"
#include "scene/physics_settings.h"

namespace scene::segment_looks {

namespace {
// The colour goes in whole, alpha included: tube passes 0.35, while opaque ones leave alpha to
// Color's default.
std::shared_ptr<render::Material> make(const char* name, Color colour) {
  return render::Material::create(name, colour);
}
}  // namespace

// Inside this constructor a bare water or coin means the member, not the colour, so those
// constants need the segment_looks:: prefix; white has no member of that name and does without.
// Members are initialised in the order the class declares them, whatever the order here.
Materials::Materials(engine::Runtime&)
    // World 0's colour until the skin manager writes the current world's.
    : trampoline(make("trampoline", looks::trampolineColors[0])),
      water(make("water", segment_looks::water)),
      sand(make("sand", segment_looks::sand)),
      buoy(make("buoy", segment_looks::buoy)),
      lighthouse(make("lighthouse", segment_looks::lighthouse)),
      grass(make("grass", segment_looks::grass)),
      hill(make("hill", segment_looks::hill)),
      windmill(make("windmill", segment_looks::windmill)),
      tree(make("tree", white)),
      post(make("post", segment_looks::post)),
      padCloud(make("padCloud", segment_looks::padCloud)),
      hurdle(make("hurdle", segment_looks::hurdle)),
      danger(make("danger", segment_looks::danger)),
      cannon(make("cannon", segment_looks::cannon)),
      rock(make("rock", segment_looks::rock)),
      watcher(make("watcher", segment_looks::watcher)),
      stormCloud(make("stormCloud", segment_looks::stormCloud)),
      coin(make("coin", segment_looks::coin)),
      ring(make("ring", segment_looks::ring)),
      speedBoost(make("speedBoost", segment_looks::speedBoost)),
      coinDouble(make("coinDouble", segment_looks::coinDouble)),
      potion(make("potion", segment_looks::potion)),
      multiplyScore(make("multiplyScore", segment_looks::multiplyScore)),
      tube(make("tube", segment_looks::tube)),
      tubeArrow(make("tubeArrow", segment_looks::tubeArrow)),
      trampolineSurface(std::make_shared<physics::PhysicMaterial>(physics_settings::trampolineMaterial())),
      rockSurface(std::make_shared<physics::PhysicMaterial>(physics_settings::rockMaterial())) {
  // Rewards glow a little, so they read against the sky and the water.
  for (auto* m : {&coin, &ring, &speedBoost, &coinDouble, &potion, &multiplyScore, &tubeArrow})
    (*m)->setColor(render::kEmissionColor, glow);
}

// Hands out a reference to the shared set, so a colour changed on one of its materials changes for
// every holder of that material.
Materials& materials(engine::Runtime& rt) { return rt.service<Materials>(); }

}  // namespace scene::segment_looks
