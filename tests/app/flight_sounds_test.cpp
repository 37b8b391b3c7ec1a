// What a player hears over a real flight: every event of the run that calls for a sound reaches
// the audio back end (the null one records), in the order the events happen; the wind follows
// the ball's speed; the menus loop their tune; and the sound switch on the pre-menu silences all
// of it, is saved, and brings it back.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/audio/sound_setting.h"
#include "game/ball/player_controller.h"
#include "game/looks/skin_manager.h"
#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "host_driver.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_backend.h"
#include "platform/controls/image.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/current_run.h"
#include "scene/sound_clips.h"

namespace {

using host_test::Driver;
using host_test::Json;

// Sits on the ball beside its rules and writes down, for every contact and trigger, the sound
// number that the game's rules call for.
class SoundCalls : public engine::Behaviour {
 public:
  std::vector<int> expected;

  void OnCollisionEnter(const physics::Collision& c) override {
    const std::string& tag = c.gameObject().tag();
    bool water = SkinManager::instance && SkinManager::instance->skinNo == 0;
    if (tag == "ground") {
      expected.push_back(water ? 6 : 20);
      return;
    }
    if (!running()) return;
    if (tag == "trampoline") expected.push_back(5);
    if (tag == "hurdle") expected.push_back(1);
  }
  void OnTriggerEnter(physics::Collider& other) override {
    if (!running()) return;
    const std::string& tag = other.gameObject().tag();
    struct Rule {
      const char* tag;
      int sound;
    };
    static constexpr Rule rules[] = {{"coin", 8},         {"circlepoint", 3}, {"booster", 9},  {"kill", 1},
                                     {"coinDouble", 11},  {"potion", 12},     {"speedBoost", 13},
                                     {"multiplyScore", 13}};
    for (const Rule& r : rules)
      if (tag == r.tag) expected.push_back(r.sound);
  }

 private:
  bool running() const {
    const RunContext* run = scene::currentRun(runtime());
    return run && run->flow().is(GameStates::Running);
  }
};

// The effect numbers the back end started since the last call, found by clip name.
std::vector<int> heardEffects(Driver& d) {
  Json heard = d.ask(R"({"sounds": true})")["sounds"];
  return heard.get<std::vector<int>>();
}

audio::NullBackend& backend(Driver& d) { return *d.host().runtime().service<audio::Audio>().nullBackend(); }

TEST(FlightSounds, EveryEventOfAFlightIsHeardInTheOrderItHappens) {
  for (double bar : {0.6, 0.8, 1.0}) {
    SCOPED_TRACE(bar);
    Driver d(std::nullopt, 3);
    ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
    d.startToReady();
    auto* calls = PlayerController::instance->gameObject().addComponent<SoundCalls>();
    heardEffects(d);  // what the menus played
    d.throwAt(bar);
    std::vector<int> heard;
    for (int i = 0; i < 400 && d.gameState() != "LevelFailed"; ++i) {
      if (d.state()["timeScale"] == 0.0) {
        ASSERT_TRUE(d.run(R"({"call": "Ui_Manager.AllDemoDisable"})"));
      }
      d.frames(5);
    }
    ASSERT_EQ(d.gameState(), "LevelFailed");
    d.frames(30);
    std::vector<int> all = heardEffects(d);
    // The run's end brings the ball's death sound and the screens' own; the flight's events come
    // first and each is heard as it happens.
    ASSERT_GE(all.size(), calls->expected.size());
    heard.assign(all.begin(), all.begin() + static_cast<long>(calls->expected.size()));
    EXPECT_EQ(heard, calls->expected);
    EXPECT_GE(std::count(heard.begin(), heard.end(), 8), 3) << "the first coins";
    EXPECT_GE(std::count(heard.begin(), heard.end(), 5), 1) << "a bounce";
  }
}

TEST(FlightSounds, TheWindRisesWithTheBallsSpeedAndDiesWithTheRun) {
  Driver d(std::nullopt, 3);
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
  d.startToReady();
  engine::GameObject& ball = PlayerController::instance->gameObject();
  audio::AudioSource* wind = nullptr;
  std::vector<audio::AudioSource*> sources;
  ball.getComponentsInChildren(sources);
  for (audio::AudioSource* s : sources)
    if (s->clip == scene::flightWindClip()) wind = s;
  ASSERT_NE(wind, nullptr);
  EXPECT_FALSE(wind->isPlaying()) << "still on the catapult";
  d.throwAt(1.0);
  d.frames(90);
  ASSERT_TRUE(wind->isPlaying());
  float fast = wind->volume();
  EXPECT_GT(fast, 0.1f);
  // Near the top of the climb the ball is slowest: the wind drops.
  d.frames(180);
  float slow = wind->volume();
  EXPECT_LT(slow, fast * 0.9f);
  for (int i = 0; i < 400 && d.gameState() != "LevelFailed"; ++i) d.frames(5);
  d.frames(120);
  EXPECT_FALSE(wind->isPlaying()) << "the run is over";
}

TEST(FlightSounds, TheSoundSwitchSilencesMusicAndEffectsIsSavedAndBringsThemBack) {
  Driver d;
  d.closeDailyReward();
  audio::Audio& sound = d.host().runtime().service<audio::Audio>();
  EXPECT_FALSE(sound.muted());
  // The pre-menu plays its tune, heard.
  auto loudTune = [&] {
    for (const audio::PlayRecord& p : backend(d).plays())
      if (p.clip == scene::menuTuneClip()->name()) return p.volume > 0;
    return false;
  };
  EXPECT_TRUE(loudTune());
  Json caption = d.ask(R"({"query": "ui_preMainMenu/btn_Sound/Text"})");
  EXPECT_EQ(caption["text"], "Sound on");
  // The picture says it too: a speaker with its wave, then without.
  auto picture = [&] {
    engine::GameObject* icon = d.host().runtime().findPath("ui_preMainMenu/btn_Sound/Icon");
    return icon ? icon->getComponent<controls::Image>()->sprite : std::string("no icon");
  };
  EXPECT_EQ(picture(), "speaker");

  ASSERT_TRUE(d.run(R"({"click": "ui_preMainMenu/btn_Sound"})"));
  d.frames(2);
  EXPECT_TRUE(sound.muted());
  EXPECT_EQ(d.ask(R"({"query": "ui_preMainMenu/btn_Sound/Text"})")["text"], "Sound off");
  EXPECT_EQ(picture(), "speaker_off");
  EXPECT_EQ(d.ask(R"({"prefs": ["soundOn"]})")["prefs"]["soundOn"], 0);
  // An effect now starts silent, like the tune that goes on playing.
  backend(d).takePlays();
  ASSERT_TRUE(d.run(R"({"click": "ui_preMainMenu/Start"})"));
  d.frames(2);
  ASSERT_FALSE(backend(d).plays().empty());
  for (const audio::PlayRecord& p : backend(d).plays()) EXPECT_EQ(p.volume, 0) << p.clip;

  // A later scene load keeps it off, until the switch is flipped back.
  ASSERT_TRUE(d.run(R"({"call": "Ui_Manager.OnRestart", "args": [false]})"));
  d.frames(3);
  EXPECT_TRUE(sound.muted());
  EXPECT_EQ(d.ask(R"({"query": "ui_preMainMenu/btn_Sound/Text"})")["text"], "Sound off");
  EXPECT_EQ(picture(), "speaker_off");
  ASSERT_TRUE(d.run(R"({"click": "ui_preMainMenu/btn_Sound"})"));
  d.frames(2);
  EXPECT_FALSE(sound.muted());
  EXPECT_EQ(picture(), "speaker");
  EXPECT_EQ(d.ask(R"({"prefs": ["soundOn"]})")["prefs"]["soundOn"], 1);
}

TEST(FlightSounds, OnlyASavedZeroSwitchesTheSoundOff) {
  for (auto [value, muted] : {std::pair{0, true}, std::pair{1, false}, std::pair{7, false}, std::pair{-1, false}}) {
    Driver d;
    ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "soundOn", "int": )" + std::to_string(value) + "}}"));
    d.frames(2);
    EXPECT_EQ(d.host().runtime().service<audio::Audio>().muted(), muted) << value;
  }
}

TEST(FlightSounds, TheSavedVolumeScalesWhatIsHeardAndTheSwitchStillSilencesIt) {
  // What the Start click plays, at the volumes it is heard at, on a save with this volume.
  auto startSounds = [](std::optional<int> saved, float& master) {
    Driver d;
    if (saved) {
      EXPECT_TRUE(d.run(R"({"prefs_set": {"key": "soundVolume", "int": )" + std::to_string(*saved) + "}}"));
    }
    d.closeDailyReward();
    master = d.host().runtime().service<audio::Audio>().masterVolume();
    backend(d).takePlays();
    EXPECT_TRUE(d.run(R"({"click": "ui_preMainMenu/Start"})"));
    d.frames(2);
    return backend(d).plays();
  };
  float full = 0;
  const std::vector<audio::PlayRecord> asMade = startSounds(std::nullopt, full);
  ASSERT_FALSE(asMade.empty());
  EXPECT_EQ(full, 1);
  struct Case {
    int saved;
    float heard;  // the share of its own volume each sound is heard at
  };
  // Values read back outside 0..100 go to the nearest end.
  for (const Case& c : {Case{40, 0.4f}, Case{0, 0}, Case{250, 1}, Case{-3, 0}}) {
    SCOPED_TRACE(c.saved);
    float master = 0;
    const std::vector<audio::PlayRecord> plays = startSounds(c.saved, master);
    EXPECT_FLOAT_EQ(master, c.heard);
    ASSERT_EQ(plays.size(), asMade.size());
    for (std::size_t i = 0; i < plays.size(); ++i)
      EXPECT_NEAR(plays[i].volume, c.heard * asMade[i].volume, 1e-6) << plays[i].clip;
  }
  // Set from the desktop's menu: saved, heard at once, and the switch is untouched by it.
  Driver d;
  d.closeDailyReward();
  sound_setting::SetVolume(d.host().runtime(), 30);
  EXPECT_EQ(d.ask(R"({"prefs": ["soundVolume", "soundOn"]})")["prefs"], (Json{{"soundVolume", 30}, {"soundOn", nullptr}}));
  ASSERT_TRUE(d.run(R"({"click": "ui_preMainMenu/btn_Sound"})"));
  d.frames(2);
  EXPECT_TRUE(d.host().runtime().service<audio::Audio>().muted());
  EXPECT_FLOAT_EQ(d.host().runtime().service<audio::Audio>().masterVolume(), 0.3f);
}

}  // namespace
