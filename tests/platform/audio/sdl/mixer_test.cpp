// The mixer: voices read their clips at their pitch and volume, end or loop, and the sum stays
// within range.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/sdl/mixer.h"

namespace {

using audio::Mixer;

audio::ClipRef ramp(int count, int rate, float level = 0.5f) {
  std::vector<float> s(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) s[static_cast<std::size_t>(i)] = level * static_cast<float>(i + 1) / static_cast<float>(count);
  return audio::makeClip("ramp", s, rate);
}

std::vector<float> mix(Mixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames * m.channels()), 99.0f);
  m.mix(out.data(), frames);
  return out;
}

// What one clip sample sounds like at the output: the headroom gain, then the limiter.
float heard(float sample) { return std::tanh(sample * 0.8f); }

TEST(Mixer, AOneShotPlaysOnEveryChannelOnceThenFallsSilent) {
  Mixer m(100, 2);
  auto clip = ramp(4, 100);
  ASSERT_NE(m.start(clip, 1, 1, false), audio::kNoVoice);
  std::vector<float> out = mix(m, 6);
  const float expected[6] = {heard(0.125f), heard(0.25f), heard(0.375f), heard(0.5f), 0, 0};
  for (int f = 0; f < 6; ++f) {
    EXPECT_NEAR(out[f * 2], expected[f], 1e-6f) << f;
    EXPECT_NEAR(out[f * 2 + 1], expected[f], 1e-6f) << f;
  }
  EXPECT_EQ(m.soundingVoices(), 0u);
}

TEST(Mixer, ALoopStartsOverAtItsEnd) {
  Mixer m(100, 1);
  m.start(ramp(2, 100), 1, 1, true);
  std::vector<float> out = mix(m, 5);
  for (int f = 0; f < 5; ++f) EXPECT_NEAR(out[f], heard(f % 2 == 0 ? 0.25f : 0.5f), 1e-6f) << f;
  EXPECT_EQ(m.soundingVoices(), 1u);
}

TEST(Mixer, PitchAndSampleRateSetTheSpeed) {
  struct Case {
    int clipRate;
    float pitch;
    int framesToEnd;  // a 40-sample clip into a 100 Hz output
  } cases[] = {{100, 1, 40}, {100, 2, 20}, {50, 1, 80}, {200, 0.5f, 40}};
  for (const Case& c : cases) {
    Mixer m(100, 1);
    m.start(ramp(40, c.clipRate), 1, c.pitch, false);
    mix(m, c.framesToEnd - 1);
    EXPECT_EQ(m.soundingVoices(), 1u) << c.clipRate << " " << c.pitch;
    mix(m, 2);
    EXPECT_EQ(m.soundingVoices(), 0u) << c.clipRate << " " << c.pitch;
  }
}

// Voices started before the device opened keep their place and their speed on what it granted.
TEST(Mixer, AnotherOutputKeepsEveryVoicesPlaceAndSpeed) {
  Mixer m(100, 1);
  m.start(ramp(40, 100), 1, 1, false);
  mix(m, 10);
  m.setOutput(200, 2);
  EXPECT_EQ(m.channels(), 2);
  std::vector<float> next = mix(m, 2);  // half a clip sample per output frame now, on both channels
  EXPECT_NEAR(next[0], heard(0.5f * 11 / 40), 1e-6f);
  EXPECT_EQ(next[1], next[0]);
  mix(m, 57);  // the 30 samples left take 60 frames
  EXPECT_EQ(m.soundingVoices(), 1u);
  mix(m, 2);
  EXPECT_EQ(m.soundingVoices(), 0u);
}

TEST(Mixer, VolumeScalesAndStopSilencesAtOnce) {
  Mixer m(100, 1);
  audio::VoiceId v = m.start(ramp(10, 100, 1.0f), 0.5f, 1, true);
  std::vector<float> out = mix(m, 1);
  EXPECT_NEAR(out[0], heard(0.05f), 1e-6f);
  m.setVolume(v, 1);
  out = mix(m, 1);
  EXPECT_NEAR(out[0], heard(0.2f), 1e-6f);
  m.stop(v);
  out = mix(m, 3);
  for (float s : out) EXPECT_EQ(s, 0.0f);
  m.stop(v);  // again: ignored
  m.setVolume(12345, 1);
}

TEST(Mixer, AFullMixerGivesTheOldestOneShotsSlotButNeverALoops) {
  Mixer m(100, 1, 2);
  auto clip = ramp(100, 100);
  audio::VoiceId first = m.start(clip, 1, 1, false);
  m.start(clip, 1, 1, true);
  audio::VoiceId third = m.start(clip, 1, 1, false);
  EXPECT_NE(third, audio::kNoVoice);
  m.stop(first);  // already replaced: the two voices playing stay
  EXPECT_EQ(m.soundingVoices(), 2u);
  m.stop(third);
  m.start(clip, 1, 1, true);
  EXPECT_EQ(m.start(clip, 1, 1, false), audio::kNoVoice);  // only loops play now
  EXPECT_EQ(m.soundingVoices(), 2u);
}

TEST(Mixer, ManyLoudVoicesStayWithinRange) {
  Mixer m(100, 1, 32);
  for (int i = 0; i < 32; ++i) m.start(ramp(50, 100, 1.0f), 1, 1, false);
  for (float s : mix(m, 50)) {
    EXPECT_LE(s, 1.0f);
    EXPECT_GE(s, -1.0f);
  }
}

TEST(Mixer, ClipsWithoutSamplesDoNotPlay) {
  Mixer m(100, 1);
  EXPECT_EQ(m.start(audio::makeClip("silent", 1.0f), 1, 1, false), audio::kNoVoice);
  EXPECT_EQ(m.start(nullptr, 1, 1, false), audio::kNoVoice);
}

}  // namespace
