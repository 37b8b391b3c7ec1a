#pragma once
// The game's sound effects, made in code at start-up from a few oscillators under envelopes;
// each recipe is named by the moment it suits, and sound_clips.h picks which recipe plays for
// which effect number.
//
// Recipes, in this order: "explosion", "hit", "ring", "push", "bounce", "splash", "whoosh",
// "coin", "boost", "double", "potion", "powerup", "unlock", "select", "menu", "tap", "thud",
// "tick", "creak", "jingle", "wind", "tune".

#include <span>
#include <string_view>

#include "platform/audio/clip.h"
#include "platform/audio/synth.h"

namespace scene {

// Every recipe, in the order above.
std::span<const audio::synth::Recipe> soundRecipes();
// The recipe of that name, or null.
const audio::synth::Recipe* findSoundRecipe(std::string_view name);
// The recipe's clip, made once per process; null for an unknown name.
audio::ClipRef soundRecipeClip(std::string_view name);

}  // namespace scene
