// The game's sound recipes: every one a short, distinct clip that starts and ends cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/synth.h"
#include "scene/sound_recipes.h"

namespace {

using scene::soundRecipeClip;

TEST(SoundRecipes, EveryRecipeMakesALevelledClipOfItsStatedLength) {
  ASSERT_EQ(scene::soundRecipes().size(), 22u);
  for (const audio::synth::Recipe& recipe : scene::soundRecipes()) {
    std::string_view name = recipe.name;
    audio::ClipRef c = soundRecipeClip(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->name(), name);
    EXPECT_EQ(c->sampleRate(), audio::synth::kSampleRate) << name;
    EXPECT_FLOAT_EQ(c->duration(), audio::synth::duration(recipe)) << name;
    // Its length is known before its samples are made, and they bear it out.
    EXPECT_FLOAT_EQ(c->duration(), static_cast<float>(c->samples().size()) / audio::synth::kSampleRate) << name;
    EXPECT_TRUE(c->made()) << name;
    float peak = 0;
    for (float s : c->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 0.81f) << name;
    EXPECT_GE(peak, 0.19f) << name << " is too quiet to hear";
    // No click at either end: a clip starts from silence and fades out.
    EXPECT_LT(std::abs(c->samples().front()), 0.05f) << name;
    EXPECT_LT(std::abs(c->samples().back()), 0.01f) << name;
    if (name != "jingle" && name != "wind" && name != "tune") {  // the loops
      EXPECT_LE(c->duration(), 1.0f) << name << " is not short";
    }
  }
}

TEST(SoundRecipes, RecipesSoundDifferent) {
  auto recipes = scene::soundRecipes();
  for (std::size_t i = 0; i < recipes.size(); ++i)
    for (std::size_t j = i + 1; j < recipes.size(); ++j) {
      const auto& a = soundRecipeClip(recipes[i].name)->samples();
      const auto& b = soundRecipeClip(recipes[j].name)->samples();
      std::size_t n = std::min(a.size(), b.size());
      double dot = 0, aa = 0, bb = 0;
      for (std::size_t k = 0; k < n; ++k) {
        dot += a[k] * b[k];
        aa += a[k] * a[k];
        bb += b[k] * b[k];
      }
      double similarity = dot / std::sqrt(aa * bb + 1e-12);
      EXPECT_LT(similarity, 0.9) << recipes[i].name << " sounds like " << recipes[j].name;
    }
}

TEST(SoundRecipes, ClipsAreMadeOnceAndUnknownNamesGiveNone) {
  EXPECT_EQ(soundRecipeClip("coin"), soundRecipeClip("coin"));
  EXPECT_EQ(soundRecipeClip("boing"), nullptr);
  EXPECT_EQ(scene::findSoundRecipe("boing"), nullptr);
}

}  // namespace
