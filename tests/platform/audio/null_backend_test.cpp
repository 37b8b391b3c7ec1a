/*
 * Checks the audio service and the recording back end it starts with. A play goes through the
 * service, which hands it to the current back end and tracks the voice until it is stopped or its
 * clip has run out. The null back end logs plays under a running sequence number, and the log can
 * be read in place or taken, which empties it. Time moves only through rt.frame, so voices end at
 * exact, repeatable moments.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/null_backend.h"
#include "platform/runtime/runtime.h"

namespace {
// A back end that only counts, to show the service hands its voices over when it is replaced.
class CountingBackend : public audio::Backend {
 public:
  // The running count doubles as the voice id, so the first voice gets 1 and no two share one.
  audio::VoiceId start(const audio::ClipRef&, float, float, bool) override { return ++started; }
  void stop(audio::VoiceId) override { ++stopped; }
  void setVolume(audio::VoiceId, float) override {}
  void setPitch(audio::VoiceId, float) override {}
  unsigned started = 0;
  unsigned stopped = 0;
};
}  // namespace

// A game that never asks (the window, a script without "sounds") keeps the newest plays only.
TEST(NullBackend, PlaysNobodyTakesStayBounded) {
  engine::Runtime rt;
  auto& sound = rt.service<audio::Audio>();
  auto coin = audio::makeClip("8_coin", 0.2f);
  // Five times the kept number, enough to force old plays out of the log more than once.
  constexpr std::size_t kPlays = 5 * audio::NullBackend::kKeptPlays;
  for (std::size_t i = 0; i < kPlays; ++i) sound.play(coin, 1, 1, false);
  const auto& plays = sound.nullBackend()->plays();
  EXPECT_GE(plays.size(), audio::NullBackend::kKeptPlays);
  // The log may grow to twice the kept number, so old plays need not be dropped one at a time.
  EXPECT_LE(plays.size(), 2 * audio::NullBackend::kKeptPlays);
  EXPECT_EQ(plays.back().sequence, kPlays);
  // Numbers start at 1 and have no gaps. If 100 were kept out of 500, the front would be 401, and
  // 401 + 100 - 1 = 500.
  EXPECT_EQ(plays.front().sequence + plays.size() - 1, kPlays);  // the newest, in order
}

TEST(NullBackend, RecordsEveryPlayInOrderAndForgetsWhatWasTaken) {
  engine::Runtime rt;
  auto& sound = rt.service<audio::Audio>();
  ASSERT_NE(sound.nullBackend(), nullptr) << "headless by default";
  auto kill = audio::makeClip("0_kill", 0.4f);
  auto coin = audio::makeClip("8_coin", 0.2f);

  sound.play(kill, 1, 1, false);
  sound.play(coin, 0.8f, 1.5f, false);
  sound.play(coin, 1, 1, true);

  auto plays = sound.nullBackend()->takePlays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "0_kill");
  EXPECT_EQ(plays[1].clip, "8_coin");
  EXPECT_FLOAT_EQ(plays[1].volume, 0.8f);
  EXPECT_FLOAT_EQ(plays[1].pitch, 1.5f);
  EXPECT_TRUE(plays[2].loop);
  EXPECT_EQ(plays[0].sequence + 1, plays[1].sequence);
  EXPECT_EQ(plays[1].sequence + 1, plays[2].sequence);
  EXPECT_NE(plays[1].voice, plays[2].voice);
  EXPECT_TRUE(sound.nullBackend()->plays().empty());

  sound.play(kill, 1, 1, false);
  EXPECT_EQ(sound.nullBackend()->plays().at(0).sequence, plays[2].sequence + 1) << "the count goes on";
}

TEST(Audio, ClipsMadeOfSamplesLastAsLongAsTheirSamples) {
  engine::Runtime rt;
  // 22050 samples at 44100 a second last half a second.
  auto tone = audio::makeClip("tone", std::vector<float>(22050, 0.0f), 44100);
  EXPECT_FLOAT_EQ(tone->duration(), 0.5f);
  EXPECT_EQ(tone->sampleRate(), 44100);
  // A rate of 0 gives no usable length, so the clip comes out empty with duration 0 instead of
  // dividing by zero.
  auto broken = audio::makeClip("broken", std::vector<float>(100, 0.0f), 0);
  EXPECT_FLOAT_EQ(broken->duration(), 0);
  EXPECT_TRUE(broken->samples().empty());

  auto& sound = rt.service<audio::Audio>();
  audio::VoiceId v = sound.play(tone, 1, 1, false);
  rt.frame(0.4f);
  EXPECT_TRUE(sound.isPlaying(v));
  // 0.4 + 0.2 = 0.6 seconds, past the clip's 0.5.
  rt.frame(0.2f);
  EXPECT_FALSE(sound.isPlaying(v));
  EXPECT_FALSE(sound.isPlaying(audio::kNoVoice));
}

TEST(Audio, AChosenBackendTakesOverAndTheOldVoicesStop) {
  engine::Runtime rt;
  auto& sound = rt.service<audio::Audio>();
  sound.play(audio::makeClip("music", 10), 1, 1, true);

  auto counting = std::make_unique<CountingBackend>();
  // Taken before the move; it stays valid because the service then owns the back end and keeps it
  // to the end of the test.
  CountingBackend* raw = counting.get();
  sound.setBackend(std::move(counting));
  EXPECT_EQ(sound.nullBackend(), nullptr);
  // Even the looping music is dropped and not restarted on the new back end.
  EXPECT_EQ(sound.voiceCount(), 0u);

  audio::VoiceId v = sound.play(audio::makeClip("coin", 0.1f), 1, 1, false);
  EXPECT_EQ(raw->started, 1u);
  EXPECT_TRUE(sound.isPlaying(v));
  // CountingBackend has no sense of time, so it is the service that notices 0.2 seconds outlast
  // the 0.1 second clip and calls stop.
  rt.frame(0.2f);
  EXPECT_EQ(raw->stopped, 1u) << "an ended voice is handed back so the back end can free it";

  sound.setBackend(nullptr);
  EXPECT_EQ(&sound.backend(), raw) << "null keeps the current back end";
}
