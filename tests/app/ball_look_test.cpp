// What the screens say about the ball is what the game throws: the colour the ball wears, the
// colour list's chosen mark and the ball pictures on the ways to the two choosers agree, after
// the pickers' steps, a purchase of a skin and a relaunch.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "../platform/prefs/temp_folder.h"
#include "game/looks/skin_manager.h"
#include "host_driver.h"
#include "platform/controls/image.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/ball_skins.h"
#include "scene/looks_settings.h"

namespace {
using host_test::Driver;

bool sameColour(engine::Color a, engine::Color b) {
  constexpr float kTolerance = 1e-4f;
  return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance && std::abs(a.b - b.b) < kTolerance;
}

std::string describe(engine::Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

engine::Color skinColour(std::string_view name) {
  for (const scene::BallSkin& s : scene::ballSkins)
    if (s.name == name) return s.colour;
  ADD_FAILURE() << "no skin " << name;
  return {};
}

struct Look {
  const char* name;
  std::vector<std::string> prefs;  // written before the first launch
  std::vector<std::string> play;   // clicks on the pre-menu, a few frames apart
  bool relaunch;                   // look again after a new launch on the same save
  engine::Color worn;
  int listMark;  // the colour list's chosen ball; -1: none, the thrown ball is another skin
};

void PrintTo(const Look& look, std::ostream* os) { *os << look.name; }

class BallLookTest : public ::testing::TestWithParam<Look> {
 protected:
  // One save per case, in a folder of its own: the cases run side by side.
  BallLookTest() : path_(folder_.path("prefs.db")) {}

  static void run(Driver& d, const std::string& line) { ASSERT_TRUE(d.run(line)) << line; }

  engine::Color iconColour(Driver& d, const std::string& path) {
    engine::GameObject* o = d.host().runtime().findPath(path);
    return o ? o->getComponent<controls::Image>()->color : engine::Color{};
  }

  // Every screen that shows the ball agrees with the colour it wears.
  void expectLook(Driver& d, const Look& c) {
    ASSERT_TRUE(SkinManager::instance);
    engine::Color worn = SkinManager::instance->wornColour();
    EXPECT_TRUE(sameColour(worn, c.worn)) << "the ball wears " << describe(worn);
    EXPECT_TRUE(sameColour(iconColour(d, "btn_SkinOpen/Icon"), worn)) << "the Balls button";
    d.closeDailyReward();
    d.startToReady();
    EXPECT_TRUE(sameColour(iconColour(d, "btn_SkinStore/Icon"), worn)) << "the Colours button";
    run(d, R"({"click": "btn_SkinStore"})");
    d.frames(3);
    int marked = -1;
    engine::Runtime& rt = d.host().runtime();
    for (int i = 0; i < static_cast<int>(scene::looks::playerColor.size()); ++i)
      if (engine::GameObject* m = rt.findPath("SkinStore/Balls/ball" + std::to_string(i) + "/selected"))
        if (m->activeSelf()) marked = i;
    EXPECT_EQ(marked, c.listMark);
    // Without a mark the list says which ball its colours are for.
    EXPECT_EQ(rt.findPath("SkinStore/note")->activeSelf(), c.listMark < 0);
    if (marked >= 0) {
      EXPECT_TRUE(sameColour(iconColour(d, "SkinStore/Balls/ball" + std::to_string(marked)), worn))
          << "the list marks a ball of another colour";
    }
  }

  prefs_test::TempFolder folder_;
  std::string path_;
};

TEST_P(BallLookTest, TheScreensShowTheBallThatIsThrown) {
  const Look& c = GetParam();
#ifdef __EMSCRIPTEN__
  if (c.relaunch) GTEST_SKIP() << "the web build's test driver keeps no save between launches";
#endif
  {
    Driver d(path_);
    for (const std::string& p : c.prefs) run(d, R"({"prefs_set": )" + p + "}");
    run(d, R"({"prefs_set": {"key": "Demo", "int": 1}})");
    d.closeDailyReward();
    for (const std::string& click : c.play) {
      run(d, R"({"click": ")" + click + R"("})");
      d.frames(3);
    }
    if (!c.relaunch) {
      expectLook(d, c);
      return;
    }
  }
  Driver again(path_);
  again.frames(2);
  expectLook(again, c);
}

const engine::Color kBronze = skinColour("bronze");

INSTANTIATE_TEST_SUITE_P(
    Choices, BallLookTest,
    ::testing::Values(Look{"first launch", {}, {}, false, kBronze, 0},
                      // Round the picker and back: the starter as it came, not painted white.
                      Look{"picker there and back", {}, {"btn_ColorRight", "btn_ColorLeft"}, false, kBronze, 0},
                      Look{"an owned colour picked",
                           {R"({"key": "ball2", "int": 1})"},
                           {"btn_ColorRight", "btn_ColorRight"},
                           false,
                           scene::looks::playerColor[2],
                           2},
                      // The saved choice is worn from the start, as the list marks it.
                      Look{"an owned colour after a relaunch",
                           {R"({"key": "ball2", "int": 1})"},
                           {"btn_ColorRight", "btn_ColorRight"},
                           true,
                           scene::looks::playerColor[2],
                           2},
                      Look{"another skin worn",
                           {R"({"key": "ball_silver", "int": 1})"},
                           {"btn_SkinOpen", "silver", "btn_SkinClose"},
                           false,
                           skinColour("silver"),
                           -1}),
    [](const ::testing::TestParamInfo<Look>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
