#pragma once
// A scene with the ad manager and the rewarded-video component over the two test networks, run
// as the app runs it: each frame pumps both networks (their callbacks arrive there, on the main
// loop), and no game frame runs while a full-screen ad covers the screen. Requests take far longer
// than any test, so nothing becomes ready unless a test says so; shown ads end only when a test
// ends them. A reward asked for with the name "gems" shows in the log ("gems  ad complete" for a
// paid result, "gems  ad skip" for an unpaid one), which is how the tests see GiveReward calls.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../fixtures/bare_control.h"
#include "game/ads/ads.h"
#include "game/ads/rewarded_video.h"
#include "game/saves/player_prefs.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/store.h"
#include "platform/render/camera.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_settings.h"
#include "platform/services/placement_network.h"
#include "platform/services/reachability.h"
#include "platform/services/unit_network.h"
#include "scene/current_run.h"
#include "scene/game_scene.h"

namespace ads_test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline services::TestNetworkSettings scriptedNetwork(std::uint32_t seed) {
  services::TestNetworkSettings s;
  s.loadDelaySeconds = 1e6;  // only the test makes an ad ready
  s.adLengthSeconds = 0;     // only the test ends a shown ad
  s.seed = seed;
  return s;
}

class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    _Ads::installNetworks({&placement, &unit, &device});
    PlayerPrefs::install(store.get());
  }
  ~AdsFixture() override {
    _Ads::installNetworks({});
    PlayerPrefs::install(nullptr);
  }

  // Builds the scene (the manager, the rewarded-video component and whatever `extra` adds) and
  // runs its first frame, in which both start.
  void build(const std::function<void(engine::Runtime&)>& extra = {}) {
    rt.registerScene(0, [extra](engine::Runtime& r) {
      r.createObject("Ads")->addComponent<_Ads>();
      RunContext& run = scene::startRun(r);
      fixtures::BareControl::add(r, run);
      r.createObject("RewardedVideo")->addComponent<_RewardedVideo>(run);
      if (extra) extra(r);
    });
    rt.loadSceneNow(0);
    frames(1);
  }
  // The same with the game's managers and screens (no world): what the rewards pay into.
  void buildWithMenus() {
    rt.registerScene(0, [](engine::Runtime& r) {
      engine::GameObject* camera = r.createObject("Main Camera");
      camera->setTag("MainCamera");
      camera->addComponent<render::Camera>();
      camera->addComponent<audio::AudioSource>()->playOnAwake = false;
      RunContext& run = scene::startRun(r);
      fixtures::BareControl::add(r, run);
      scene::buildMenus(r, run);
    });
    rt.loadSceneNow(0);
    frames(1);
  }

  // One app frame: the networks' clocks and callbacks, then the game unless an ad covers it.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      placement.pump(kFrame);
      unit.pump(kFrame);
      if (!screen.busy()) rt.frame(kFrame);
    }
  }

  _Ads& ads() { return *_Ads::obtain(); }
  void placementReady(const std::string& name, bool ready = true) { ASSERT_TRUE(placement.setReady(name, ready)); }
  void unitLoaded(services::AdFormat format, bool loaded = true) { ASSERT_TRUE(unit.setLoaded(format, loaded)); }

  // What covers the screen: "placement video", "unit rewarded", ... or "nothing".
  std::string showing() const {
    const auto& shown = screen.showing();
    if (!shown) return "nothing";
    return (shown->network == services::AdNetworkId::Placement ? "placement " : "unit ") + shown->name;
  }
  // Ends the shown ad and lets the networks report it.
  void finish(services::AdResult result) {
    ASSERT_TRUE(screen.finish(result));
    frames(1);
  }
  // The log lines since the last call.
  std::vector<std::string> takeLog() {
    std::vector<std::string> lines;
    for (const auto& line : rt.log().take()) lines.push_back(line.text);
    return lines;
  }

  const services::AdSettings names;
  services::AdScreen screen;
  services::PlacementAdNetwork placement{screen, names.placements(), scriptedNetwork(3)};
  services::UnitAdNetwork unit{screen, scriptedNetwork(4)};
  services::DeviceNetwork device;
  std::unique_ptr<prefs::Store> store = prefs::openMemoryStore();
  engine::Runtime rt{5};
};

}  // namespace ads_test
