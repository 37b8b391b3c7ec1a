// The screenshot tour: one scripted session in the real window, photographed at the moments a
// player meets — the pre-menu, the main menu, a flight over a trampoline with the ball's shadow,
// the bounce, the failed screen after a revive, the ball store and the colour dialog — on a
// phone's 9:16 and a tablet's 3:4. Every picture must show something, and in flight no pickup
// may cover more than a fifth of the view.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../platform/prefs/temp_folder.h"
#include "app/window/window_app.h"
#include "pictures.h"

namespace {

namespace fs = std::filesystem;
using window_test::Picture;

// The moments, in the order the script reaches them.
const std::vector<std::string> kMoments{"premenu", "mainmenu", "bounce", "over-trampoline",
                                        "failed-after-revive", "store", "colours"};

// The session: tutorial done, a rewarded video on offer, a 0.8 throw that comes down on the
// first-throw pad for that bar and rises off it over the rest of the pad, a revive (the second failure brings the interstitial video,
// watched to the end), then the store and the colour dialog.
std::string tourScript(const fs::path& dir) {
  auto shot = [&](const std::string& name) {
    return R"({"screenshot": ")" + (dir / (name + ".png")).string() + "\"}\n";
  };
  std::ostringstream s;
  s << R"({"prefs_set": {"key": "Demo", "int": 1}}
{"frames": 5}
{"click": "ButtonCloseWindow"}
{"frames": 30}
)" << shot("premenu")
    << R"({"click": "ui_preMainMenu/Start"}
{"seconds": 4}
)" << shot("mainmenu")
    << R"({"ad_ready": {"network": "placement", "placement": "rewardedVideo", "ready": true}}
{"press": "ui_MainMenu/btn_Shoot"}
{"frames": 1}
{"set_fill": "ui_MainMenu/shootBar/filler", "value": 0.8}
{"frames": 1}
{"set_fill": "ui_MainMenu/shootBar/filler", "value": 0.8}
{"release": "ui_MainMenu/btn_Shoot"}
{"frames": 434}
)" << shot("bounce")
    << R"({"frames": 7}
)" << shot("over-trampoline")
    << R"({"seconds": 30}
{"click": "levelFailed/btn_Revive"}
{"frames": 30}
{"ad_finish": "finished"}
{"seconds": 30}
{"ad_finish": "finished"}
{"frames": 10}
)" << shot("failed-after-revive")
    << R"({"click": "levelFailed/btn_Home"}
{"frames": 30}
{"click": "ui_preMainMenu/btn_SkinOpen"}
{"frames": 10}
)" << shot("store")
    << R"({"click": "btn_SkinClose"}
{"frames": 5}
{"click": "ui_preMainMenu/Start"}
{"seconds": 4}
{"click": "btn_SkinStore"}
{"frames": 10}
)" << shot("colours");
  return s.str();
}

// A coin or a pickup as the renderer draws it: a warm, bright yellow, unlike the sea, the sky,
// the orange pads or the screens' colours.
bool pickupYellow(int r, int g, int b) { return r > 200 && g > 180 && b < 110; }

class ScreenshotTour : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenshotTour, EveryMomentShowsSomethingAndNoPickupFillsTheFlight) {
  std::string size = GetParam();
  prefs_test::TempFolder folder;  // a private one: runs side by side must not share a save
  fs::path dir = folder.root();
  if (const char* keep = std::getenv("SKYFLING_SHOTS_DIR")) dir = fs::path(keep) / size;
  fs::create_directories(dir);
  fs::remove(dir / "prefs.db");
  std::ofstream(dir / "tour.script") << tourScript(dir);

  std::vector<std::string> args{"skyfling",  "--windowed", size, "--prefs", (dir / "prefs.db").string(),
                                "--script", (dir / "tour.script").string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::string error;
  auto parsed = app::parseWindowArgs(static_cast<int>(argv.size()), argv.data(), error);
  ASSERT_TRUE(parsed) << error;
  std::ostringstream out, err;
  ASSERT_EQ(app::runWindow(*parsed, out, err), 0) << err.str();
  EXPECT_EQ(out.str().find("warning"), std::string::npos) << "a control the tour asks for was not there\n" << out.str();

  std::vector<Picture> shots;
  for (const std::string& moment : kMoments) {
    shots.push_back(window_test::load(dir / (moment + ".png")));
    EXPECT_GT(window_test::brightnessSpread(shots.back()), 12.0) << moment << " looks blank";
  }
  for (std::size_t i = 1; i < shots.size(); ++i)
    EXPECT_GT(window_test::difference(shots[i - 1], shots[i]), 3.0) << kMoments[i] << " looks like " << kMoments[i - 1];
  for (const char* flight : {"over-trampoline", "bounce"}) {
    std::size_t i = static_cast<std::size_t>(std::find(kMoments.begin(), kMoments.end(), flight) - kMoments.begin());
    EXPECT_LE(window_test::share(shots[i], pickupYellow), 0.2) << flight;
  }
  if (!std::getenv("SKYFLING_SHOTS_DIR")) fs::remove_all(dir);
}

// A phone (9:16) and a tablet (3:4).
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenshotTour, ::testing::Values("540x960", "600x800"),
                         [](const auto& info) { return std::string(info.param == std::string("540x960") ? "Phone" : "Tablet"); });

}  // namespace
