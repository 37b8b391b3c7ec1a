// The synthesiser's means: a track levels what is added to it and fades its end, noise repeats
// from its seed, and a recipe's clip is made once and is as long as its stated length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/synth.h"

namespace {

using namespace audio::synth;

int calls = 0;

std::vector<float> loudTone() {
  ++calls;
  Track tr(0.25f);
  tr.add(0, 0.25f, [o = Osc{}](float t) mutable { return 3 * std::min(t / 0.01f, 1.0f) * o.sine(440); });
  return tr.finish(0.5f);
}

TEST(Synth, ATrackIsLevelledToItsPeakAndFadesOutWithoutAClick) {
  std::vector<float> s = loudTone();
  ASSERT_EQ(s.size(), static_cast<std::size_t>(0.25f * kSampleRate));
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  EXPECT_NEAR(peak, 0.5f, 1e-4f);
  EXPECT_LT(std::abs(s.back()), 0.005f);
  // A silent track stays silent instead of dividing by zero.
  Track quiet(0.1f);
  for (float x : quiet.finish(0.5f)) ASSERT_EQ(x, 0.0f);
}

TEST(Synth, SoundsAddedPastTheEndAreCutAtTheTracksLength) {
  Track tr(0.1f);
  tr.add(0.05f, 1.0f, [](float) { return 1.0f; });
  std::vector<float> s = tr.finish(1);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(0.1f * kSampleRate));
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_FLOAT_EQ(s[s.size() / 2 + 10], 1.0f);
}

TEST(Synth, NoiseRepeatsFromItsSeed) {
  Noise a(5), b(5), c(6);
  float differs = 0;
  for (int i = 0; i < 100; ++i) {
    float x = a.next();
    EXPECT_EQ(x, b.next());
    EXPECT_GE(x, -1.0f);
    EXPECT_LT(x, 1.0f);
    differs += std::abs(x - c.next());
  }
  EXPECT_GT(differs, 1.0f);
}

// The clip exists at once, with its length; its samples are made on first use, once.
TEST(Synth, ARecipesClipIsMadeOnFirstUseOnceWithItsNameAndStatedLength) {
  constexpr Recipe tone{"tone", loudTone, 0.25f};
  calls = 0;
  audio::ClipRef first = made(tone);
  audio::ClipRef again = made(tone);
  EXPECT_EQ(first, again);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(first->made());
  EXPECT_EQ(first->name(), "tone");
  EXPECT_EQ(first->sampleRate(), kSampleRate);
  EXPECT_FLOAT_EQ(first->duration(), duration(tone));
  EXPECT_EQ(first->samples().size(), again->samples().size());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(first->made());
  EXPECT_FLOAT_EQ(first->duration(), static_cast<float>(first->samples().size()) / kSampleRate);
}

}  // namespace
