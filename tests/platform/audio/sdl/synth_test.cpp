// The effects made in code: every recipe a short, distinct clip that starts and ends cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/synth.h"

namespace {

using audio::synth::clip;

TEST(Synth, EveryRecipeMakesALevelledClipOfItsStatedLength) {
  // The count is fixed here, so adding or removing a recipe means changing this number too.
  ASSERT_EQ(audio::synth::names().size(), 20u);
  for (std::string_view name : audio::synth::names()) {
    audio::ClipRef c = clip(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->name(), name);
    EXPECT_EQ(c->sampleRate(), audio::synth::kSampleRate) << name;
    EXPECT_FLOAT_EQ(c->duration(), audio::synth::duration(name)) << name;
    float peak = 0;
    // The peak uses absolute values, so a loud negative swing counts as much as a positive one.
    for (float s : c->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 0.81f) << name;
    EXPECT_GE(peak, 0.19f) << name << " is too quiet to hear";
    // No click at either end: a clip starts from silence and fades out.
    EXPECT_LT(std::abs(c->samples().front()), 0.05f) << name;
    EXPECT_LT(std::abs(c->samples().back()), 0.01f) << name;
    if (name != "jingle") {
      EXPECT_LE(c->duration(), 1.0f) << name << " is not short";
    }
  }
}

TEST(Synth, RecipesSoundDifferent) {
  auto names = audio::synth::names();
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      // The clip handle is a temporary, so this reference relies on the synth keeping the clip
      // alive.
      const auto& a = clip(names[i])->samples();
      const auto& b = clip(names[j])->samples();
      // Only the stretch both clips share is compared, sample by sample from the start, with no
      // shift in time.
      std::size_t n = std::min(a.size(), b.size());
      double dot = 0, aa = 0, bb = 0;
      for (std::size_t k = 0; k < n; ++k) {
        dot += a[k] * b[k];
        aa += a[k] * a[k];
        bb += b[k] * b[k];
      }
      // Cosine similarity ignores loudness: a clip against a quieter copy of itself still gives
      // about 1. The small term avoids dividing zero by zero if a clip is silent.
      double similarity = dot / std::sqrt(aa * bb + 1e-12);
      EXPECT_LT(similarity, 0.9) << names[i] << " sounds like " << names[j];
    }
}

TEST(Synth, ClipsAreMadeOnceAndUnknownNamesGiveNone) {
  // Compares the handles, not the samples.
  EXPECT_EQ(clip("coin"), clip("coin"));
  EXPECT_EQ(clip("boing"), nullptr);
  EXPECT_EQ(audio::synth::duration("boing"), 0.0f);
}

}  // namespace
