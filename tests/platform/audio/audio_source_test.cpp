/*
 * Drives audio sources through a headless runtime and checks the result from two sides: the voices
 * the Audio service counts and the plays its null back end has recorded. Each test builds a source
 * on a Stage, calls it, then steps time in fixed frames so that clips of known length end at
 * predictable points. The record is not emptied here, so an unchanged list of names proves that a
 * request started nothing.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_backend.h"
#include "platform/runtime/runtime.h"

namespace {
// Seconds per frame. The checks stay clear of a clip's exact end, because repeated additions of
// 0.1f need not sum to a round number.
constexpr float kFrame = 0.1f;

struct Stage {
  engine::Runtime rt;
  audio::ClipRef coin = audio::makeClip("coin", 0.5f);
  audio::ClipRef bounce = audio::makeClip("bounce", 0.3f);
  audio::ClipRef creak = audio::makeClip("creak", 1.0f);

  // Valid only while the null back end is in use: nullBackend() gives null once another one is
  // set, and this dereferences it.
  audio::NullBackend& recorder() { return *rt.service<audio::Audio>().nullBackend(); }
  std::vector<std::string> played() {
    std::vector<std::string> names;
    for (const auto& p : recorder().plays()) names.push_back(p.clip);
    return names;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) rt.frame(kFrame);
  }
  // A source built the way the scene builds one: its fields are set before it wakes.
  audio::AudioSource* source(const char* name, audio::ClipRef clip, bool playOnAwake, bool active = true) {
    auto* o = rt.createObject(name);
    o->setActive(active);
    rt.beginBuild();
    auto* s = o->addComponent<audio::AudioSource>(std::move(clip));
    s->playOnAwake = playOnAwake;
    rt.endBuild();
    return s;
  }
};
}  // namespace

TEST(AudioSource, OneShotsOverlapAndNeverCutTheClip) {
  Stage s;
  auto* camera = s.source("Main Camera", s.creak, false);
  camera->loop = true;
  camera->play();
  camera->playOneShot(s.coin);
  camera->playOneShot(s.coin);
  s.run(1);
  camera->playOneShot(s.bounce, 0.5f);

  EXPECT_TRUE(camera->isPlaying());
  // Only 0.1 s has passed, so the creak, both 0.5 s coins and the bounce are all still sounding.
  EXPECT_EQ(s.rt.service<audio::Audio>().voiceCount(), 4u);
  EXPECT_EQ(s.played(), (std::vector<std::string>{"creak", "coin", "coin", "bounce"}));
  EXPECT_FLOAT_EQ(s.recorder().plays().back().volume, 0.5f);

  s.run(6);  // past every one-shot's end; the looping clip goes on
  EXPECT_TRUE(camera->isPlaying());
  EXPECT_EQ(s.rt.service<audio::Audio>().voiceCount(), 1u);
  EXPECT_EQ(s.recorder().liveVoices(), 1u) << "ended voices are released to the back end";
}

TEST(AudioSource, PlayStopAndIsPlayingFollowTheClipInUnscaledTime) {
  Stage s;
  auto* arm = s.source("Arm", s.creak, false);
  EXPECT_FALSE(arm->isPlaying());

  arm->play();
  s.rt.setTimeScale(0);  // a paused game still hears its sounds end
  // Nine frames reach 0.9 s of the one-second clip; the two after them reach 1.1 s, past its end.
  s.run(9);
  EXPECT_TRUE(arm->isPlaying());
  s.run(2);
  EXPECT_FALSE(arm->isPlaying());

  arm->play();
  arm->play();  // a second play restarts the clip instead of adding one
  EXPECT_EQ(s.rt.service<audio::Audio>().voiceCount(), 1u);
  arm->stop();
  EXPECT_FALSE(arm->isPlaying());
  // The restart counts as a play of its own in the record, though it left just one voice.
  EXPECT_EQ(s.played(), (std::vector<std::string>{"creak", "creak", "creak"}));
}

TEST(AudioSource, PitchStretchesAndVolumeReachesWhatPlays) {
  Stage s;
  auto* arm = s.source("Arm", s.creak, false);
  arm->setPitch(2);
  arm->play();
  // At pitch 2, four frames cover 0.8 s of the clip and six cover 1.2 s.
  s.run(4);
  EXPECT_TRUE(arm->isPlaying());
  s.run(2);
  EXPECT_FALSE(arm->isPlaying()) << "twice as fast, the one-second clip lasts half a second";

  arm->setPitch(1);
  arm->play();
  audio::VoiceId voice = s.recorder().plays().back().voice;
  arm->setVolume(0.25f);
  EXPECT_FLOAT_EQ(s.recorder().volumeOf(voice), 0.25f);
  // Volume is capped at 1, so 3 reads back as 1.
  arm->setVolume(3);
  EXPECT_FLOAT_EQ(arm->volume(), 1.0f);
}

TEST(AudioSource, PlaysOnlyWhileEnabledOnAnActiveObject) {
  Stage s;
  auto* asleep = s.source("Arm", s.creak, true, /*active=*/false);
  EXPECT_FALSE(asleep->isPlaying()) << "an inactive object does not play on awake";
  EXPECT_TRUE(s.played().empty());

  asleep->play();
  asleep->playOneShot(s.coin);
  EXPECT_TRUE(s.played().empty()) << "nor when asked while inactive";

  asleep->gameObject().setActive(true);
  EXPECT_TRUE(asleep->isPlaying()) << "it plays on awake once active";

  asleep->playOneShot(s.coin);
  asleep->setEnabled(false);
  EXPECT_FALSE(asleep->isPlaying());
  EXPECT_EQ(s.rt.service<audio::Audio>().voiceCount(), 0u) << "disabling silences its one-shots too";
  asleep->play();
  // One creak from activation and one coin: requests made while inactive or disabled are dropped,
  // not kept for later.
  EXPECT_EQ(s.played(), (std::vector<std::string>{"creak", "coin"}));

  asleep->setEnabled(true);
  EXPECT_TRUE(asleep->isPlaying()) << "each enable plays on awake again";
  s.rt.destroy(&asleep->gameObject());
  s.run(1);
  EXPECT_EQ(s.rt.service<audio::Audio>().voiceCount(), 0u) << "a removed source falls silent";
}

TEST(AudioSource, WithoutAClipNothingPlays) {
  Stage s;
  // With playOnAwake set, waking, play() and playOneShot() each meet a null clip.
  auto* empty = s.source("Main Camera", nullptr, true);
  empty->play();
  empty->playOneShot(nullptr);
  EXPECT_FALSE(empty->isPlaying());
  EXPECT_TRUE(s.played().empty());
}
