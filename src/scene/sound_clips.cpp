#include "scene/sound_clips.h"

#include <array>
#include <string_view>

#include "scene/sound_recipes.h"

namespace scene {
namespace {

// The synthesised recipe for each effect number. Every number that plays has a recipe of its
// own, so a played clip's name tells its number; the numbers nothing plays share the quiet tick.
constexpr std::array<std::string_view, 21> kRecipes{{
    "explosion",  // 0 the ball is killed
    "hit",        // 1 a hurdle hit
    "tick",       // 2 unused
    "ring",       // 3 a ring passed, coins doubled
    "push",       // 4 a one-shot push
    "bounce",     // 5 a trampoline, heard every bounce
    "splash",     // 6 into the water
    "whoosh",     // 7 the down force
    "coin",       // 8 coins come in quick runs: the shortest ding
    "boost",      // 9 into a booster
    "tick",       // 10 unused
    "double",     // 11 the coin-double pickup
    "potion",     // 12 the potion pickup
    "powerup",    // 13 the boost or multiplier pickup
    "unlock",     // 14 a colour unlocked
    "select",     // 15 a colour chosen
    "menu",       // 16 the menu opens
    "tap",        // 17 restart, or an unlock tried
    "tick",       // 18 unused
    "tick",       // 19 unused
    "thud",       // 20 onto the ground
}};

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
