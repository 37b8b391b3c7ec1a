// Numbered effects through the main camera's source, and vibration pulses.

#include <gtest/gtest.h>

#include <array>

#include "game/audio/sound_manager.h"
#include "game/audio/vibration.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_backend.h"
#include "platform/render/camera.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/services/vibrator.h"
#include "scene/sound_clips.h"

namespace {

// Plays numbered effects through a SoundManager and checks which clip names reached the null audio
// backend, so no audio device is needed. The constructor creates the manager and hands it the
// scene's own clip list, but no camera: each test adds the main camera it needs, with or without a
// source. The vibration test stands apart from the fixture and swaps a recording device into the
// static Vibration class.
struct SoundTest : ::testing::Test {
  SoundTest() {
    sounds = rt.createObject("SoundManager")->addComponent<SoundManager>();
    sounds->gameplaySounds = scene::gameplaySoundClips();
  }
  engine::GameObject* addMainCamera(bool withSource) {
    engine::GameObject* camera = rt.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<render::Camera>();
    // With playOnAwake off the source starts nothing by itself, so the plays recorded are those a
    // test asked for.
    if (withSource) camera->addComponent<audio::AudioSource>()->playOnAwake = false;
    return camera;
  }
  std::vector<std::string> played() {
    std::vector<std::string> names;
    for (const auto& p : rt.service<audio::Audio>().nullBackend()->takePlays()) names.push_back(p.clip);
    return names;
  }

  engine::Runtime rt;
  SoundManager* sounds = nullptr;
};

TEST_F(SoundTest, TheSceneHoldsAClipForEveryNumber) {
  // 21 clips make 0 to 20 the valid numbers, which is why the out-of-range test tries 21, the
  // first one past the end, and -1, the last one before the start.
  ASSERT_EQ(sounds->gameplaySounds.size(), 21u);
  for (const auto& clip : sounds->gameplaySounds) EXPECT_GT(clip->duration(), 0.0f) << clip->name();
}

TEST_F(SoundTest, EffectsOverlapOnTheMainCamerasSource) {
  addMainCamera(true);
  sounds->PlaySound(5);
  sounds->PlaySound(5);
  sounds->PlaySound(16);
  EXPECT_EQ(played(), (std::vector<std::string>{"bounce", "bounce", "menu"}));
  // Three voices at once show that a repeated clip starts a second voice instead of cutting off
  // the first.
  EXPECT_EQ(rt.service<audio::Audio>().voiceCount(), 3u);
}

TEST_F(SoundTest, NothingPlaysWithoutASource) {
  sounds->PlaySound(5);  // no main camera at all
  addMainCamera(false);
  sounds->PlaySound(5);  // a main camera without a source
  EXPECT_TRUE(played().empty());
}

TEST_F(SoundTest, ANumberOutsideTheListPlaysNothing) {
  addMainCamera(true);
  for (int n : {-1, 21, 1000}) sounds->PlaySound(n);
  EXPECT_TRUE(played().empty());
}

TEST(Vibration, PulsesReachTheInstalledVibrator) {
  services::RecordingVibrator device;
  Vibration::install(&device);
  Vibration::Vibrate(std::int64_t{40});
  Vibration::Vibrate(std::int64_t{20});
  // The pattern alternates waits and pulses: wait 0, pulse 30, wait 50, pulse 60. Only 30 and 60
  // are therefore recorded as pulses, and -1 means the pattern does not repeat.
  const std::array<std::int64_t, 4> pattern{0, 30, 50, 60};
  Vibration::Vibrate(pattern, -1);
  EXPECT_EQ(device.pulses(), (std::vector<std::int64_t>{40, 20, 30, 60}));
  EXPECT_TRUE(Vibration::HasVibrator());
  Vibration::Cancel();
  EXPECT_EQ(device.cancels(), 1);
  // The recorder is a local variable, so it must be uninstalled before the test returns or the
  // static class would keep a dangling pointer. After that vibrator() still returns a reference,
  // but to another object.
  Vibration::install(nullptr);
  EXPECT_NE(&Vibration::vibrator(), &device);
  EXPECT_FALSE(Vibration::isAndroid());
}

}  // namespace
