// The SDL device back end on SDL's dummy driver: it opens without sound hardware and takes voices
// from the Audio service like any back end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/audio/sdl/sdl_backend.h"
#include "platform/audio/synth.h"

namespace {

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
  audio::VoiceId v = sound.play(audio::synth::clip("coin"), 1, 1, false);
  EXPECT_NE(v, audio::kNoVoice);
  EXPECT_TRUE(sound.isPlaying(v));
  audio::VoiceId loop = sound.play(audio::synth::clip("jingle"), 0.5f, 1, true);
  sound.setVolume(loop, 0.2f);
  sound.setPitch(loop, 1.5f);
  sound.stop(loop);
  EXPECT_FALSE(sound.isPlaying(loop));
  EXPECT_EQ(sound.nullBackend(), nullptr);
}

}  // namespace
