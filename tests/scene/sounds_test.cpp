// The game's sounds as the scene sets them up: a clip of its own for every effect that plays,
// the arm's creak, and the christmas tune that waits, looping, for its ball.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/audio/sound_manager.h"
#include "game/launch/arm_rotator.h"
#include "game/saves/player_prefs.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/store.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/game_scene.h"
#include "scene/sound_clips.h"

namespace {

TEST(SceneSounds, EveryEffectThatPlaysHasAClipOfItsOwn) {
  const std::set<int> unused{2, 10, 18, 19};
  std::vector<audio::ClipRef> clips = scene::gameplaySoundClips();
  ASSERT_EQ(clips.size(), 21u);
  std::map<std::string, int> owner;
  for (int n = 0; n < 21; ++n) {
    const audio::ClipRef& clip = clips[static_cast<std::size_t>(n)];
    ASSERT_NE(clip, nullptr) << n;
    EXPECT_FALSE(clip->samples().empty()) << n << " is silent";
    if (unused.count(n)) continue;
    // The headless host names a played effect by its clip: two numbers must never share one.
    auto [at, fresh] = owner.emplace(clip->name(), n);
    EXPECT_TRUE(fresh) << n << " shares \"" << clip->name() << "\" with " << at->second;
  }
  for (int n : unused) EXPECT_EQ(clips[static_cast<std::size_t>(n)], clips[2]) << n;
}

class SceneSoundSources : public testing::Test {
 protected:
  SceneSoundSources() {
    store = prefs::openMemoryStore();
    PlayerPrefs::install(store.get());
    scene::registerGame(rt);
    rt.loadSceneNow(scene::kGameScene);
    rt.frame(0.02f);
  }
  ~SceneSoundSources() override { PlayerPrefs::install(nullptr); }

  std::unique_ptr<prefs::Store> store;
  engine::Runtime rt{3};
};

TEST_F(SceneSoundSources, TheArmCreaksAndTheChristmasTuneWaitsLooping) {
  auto* arm = rt.findObjectOfType<ArmRotator>();
  ASSERT_NE(arm, nullptr);
  auto* creak = arm->gameObject().getComponent<audio::AudioSource>();
  ASSERT_NE(creak, nullptr);
  EXPECT_EQ(creak->clip, scene::armCreakClip());

  ASSERT_NE(SoundManager::instance, nullptr);
  auto* tune = SoundManager::instance->gameObject().getComponent<audio::AudioSource>();
  ASSERT_NE(tune, nullptr);
  EXPECT_EQ(tune->clip, scene::christmasTuneClip());
  EXPECT_TRUE(tune->loop);
  EXPECT_FALSE(tune->enabled()) << "silent until the christmas ball is chosen";
  tune->setEnabled(true);
  EXPECT_TRUE(tune->isPlaying()) << "choosing the ball starts the tune";
}

}  // namespace
