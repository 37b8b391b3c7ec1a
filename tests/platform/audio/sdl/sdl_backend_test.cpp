// The SDL device back end on SDL's dummy driver: it opens without sound hardware and takes voices
// from the Audio service like any back end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/sdl/sdl_backend.h"

namespace {

audio::ClipRef tone(const char* name, float seconds) {
  return audio::makeClip(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.25f), 44100);
}

TEST(SdlBackend, PlaysThroughTheAudioService) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = audio::SdlBackend::open(error);
  ASSERT_NE(backend, nullptr) << error;
  EXPECT_GT(backend->outputRate(), 0);
  EXPECT_GE(backend->channels(), 1);
  engine::Runtime rt;
  auto& sound = rt.service<audio::Audio>();
  sound.setBackend(std::move(backend));
  audio::VoiceId v = sound.play(tone("short", 0.4f), 1, 1, false);
  EXPECT_NE(v, audio::kNoVoice);
  EXPECT_TRUE(sound.isPlaying(v));
  audio::VoiceId loop = sound.play(tone("long", 12), 0.5f, 1, true);
  sound.setVolume(loop, 0.2f);
  sound.setPitch(loop, 1.5f);
  sound.stop(loop);
  EXPECT_FALSE(sound.isPlaying(loop));
  EXPECT_EQ(sound.nullBackend(), nullptr);
}

// A window's sound: the game plays from its first frame, the device opens once that is shown.
TEST(SdlBackend, VoicesStartedBeforeTheDeviceOpensPlayOn) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = audio::SdlBackend::create();
  audio::SdlBackend& device = *backend;
  engine::Runtime rt;
  auto& sound = rt.service<audio::Audio>();
  sound.setBackend(std::move(backend));
  audio::VoiceId tune = sound.play(tone("tune", 12), 0.5f, 1, true);
  audio::VoiceId blip = sound.play(tone("blip", 0.4f), 1, 1, false);
  sound.setVolume(tune, 0.3f);
  sound.stop(blip);
  std::string error;
  ASSERT_TRUE(device.openDevice(error)) << error;
  EXPECT_TRUE(device.openDevice(error));  // once open, it stays open
  EXPECT_GT(device.outputRate(), 0);
  EXPECT_TRUE(sound.isPlaying(tune));
  sound.setPitch(tune, 1.5f);
  sound.stop(tune);
  EXPECT_FALSE(sound.isPlaying(tune));
}

}  // namespace
