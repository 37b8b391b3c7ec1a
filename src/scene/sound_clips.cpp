#include "scene/sound_clips.h"

#include <array>
#include <string_view>

#include "game/audio/sound_numbers.h"
#include "scene/sound_recipes.h"

namespace scene {
namespace {

// The synthesised recipe for each effect number. Every number that plays has a recipe of its
// own, so a played clip's name tells its number; the numbers nothing plays share the quiet tick.
constexpr std::array<std::string_view, sound_numbers::count> kRecipes = [] {
  namespace n = sound_numbers;
  std::array<std::string_view, n::count> r{};
  r.fill("tick");
  r[n::ballKilled] = "explosion";
  r[n::hurdleHit] = "hit";
  r[n::ringOrCoinsDoubled] = "ring";
  r[n::addForce] = "push";                  // a one-shot push
  r[n::trampoline] = "bounce";              // heard every bounce
  r[n::groundWorld0] = "splash";            // into the water
  r[n::downForce] = "whoosh";
  r[n::coin] = "coin";                      // coins come in quick runs: the shortest ding
  r[n::booster] = "boost";
  r[n::coinDoublePickup] = "double";
  r[n::potionPickup] = "potion";
  r[n::boostOrMultiplierPickup] = "powerup";
  r[n::colourUnlocked] = "unlock";
  r[n::colourChosen] = "select";
  r[n::menuOpened] = "menu";
  r[n::restartOrUnlockTry] = "tap";
  r[n::groundWorld1] = "thud";              // onto the ground
  return r;
}();

}  // namespace

std::vector<audio::ClipRef> gameplaySoundClips() {
  std::vector<audio::ClipRef> clips;
  clips.reserve(kRecipes.size());
  for (std::string_view recipe : kRecipes) clips.push_back(soundRecipeClip(recipe));
  return clips;
}

audio::ClipRef armCreakClip() { return soundRecipeClip("creak"); }

audio::ClipRef christmasTuneClip() { return soundRecipeClip("jingle"); }

audio::ClipRef flightWindClip() { return soundRecipeClip("wind"); }

audio::ClipRef menuTuneClip() { return soundRecipeClip("tune"); }

}  // namespace scene
