// The game in its real window, played by a script: the pictures a new player sees must show
// something (not a blank window) and change with what happens.

#include <gtest/gtest.h>

// The one place the picture reader is compiled in.
#define STB_IMAGE_IMPLEMENTATION
#include "pictures.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../../platform/prefs/temp_folder.h"
#include "app/window/window_app.h"

namespace {

namespace fs = std::filesystem;

using window_test::brightnessSpread;
using window_test::difference;
using window_test::load;
using window_test::Picture;

// Holds one picture folder and one prefs file per test. Since prefs.db is removed before a test
// begins, what one test's game saved cannot leak into the next, even when the tests share a kept
// folder.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SKYFLING_SHOTS_DIR keeps the pictures for a person to look at.
    if (const char* keep = std::getenv("SKYFLING_SHOTS_DIR")) {
      // Here folder_ stays empty, so nothing deletes the pictures at the end; all tests then write
      // into this same folder.
      dir_ = keep;
      keep_ = true;
    } else {
      folder_.emplace();
      dir_ = folder_->root();
    }
    fs::create_directories(dir_);
    // A kept folder may still hold the prefs of an earlier run. Removing a file that does not
    // exist is not an error, so a fresh folder passes too.
    fs::remove(dir_ / "prefs.db");
  }

  // Goes the way of a command line: the arguments are parsed, then the window runs to its end.
  // Refused arguments fail the test and give 2, so a caller that expects status 0 fails as well.
  int run(const std::vector<std::string>& extra, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args{"skyfling", "--windowed", "540x960", "--prefs", (dir_ / "prefs.db").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers lead into the strings of args, so args must not grow or change after this
    // point.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::string error;
    auto parsed = app::parseWindowArgs(static_cast<int>(argv.size()), argv.data(), error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? app::runWindow(*parsed, out, err) : 2;
  }

  std::optional<prefs_test::TempFolder> folder_;  // a private one, unless the pictures are kept
  fs::path dir_;
  bool keep_ = false;
};

TEST_F(WindowTest, ScriptedThrowShowsEveryMoment) {
  // The button is held until the bar is at least half full and the picture is taken before the
  // release, so the second shot catches the bar in mid-charge. The flight is shown 3 seconds after
  // the release and the failed screen 15 seconds after that. The folder's path is pasted into the
  // JSON unescaped, so it must hold no quotes or backslashes.
  const fs::path script = dir_ / "throw.script";
  // A player who has done the tutorial: the throw flies without the hints' pauses.
  std::ofstream(script) << R"({"prefs_set": {"key": "Demo", "int": 1}}
{"frames": 5}
{"click": "ButtonCloseWindow"}
{"frames": 30}
{"screenshot": ")" << (dir_ / "1-premenu.png").string() << R"("}
{"click": "ui_preMainMenu/Start"}
{"seconds": 4}
{"press": "ui_MainMenu/btn_Shoot"}
{"until": {"path": "ui_MainMenu/shootBar/filler", "fill_at_least": 0.5}}
{"screenshot": ")" << (dir_ / "2-menu-bar-half.png").string() << R"("}
{"release": "ui_MainMenu/btn_Shoot"}
{"seconds": 3}
{"state": true}
{"screenshot": ")" << (dir_ / "3-flight.png").string() << R"("}
{"seconds": 15}
{"query": "ui_diaLOg/levelFailed"}
{"screenshot": ")" << (dir_ / "4-failed.png").string() << R"("}
)";
  // The script's stream was a temporary, closed at the end of its statement, so the whole file is
  // on disk before the game opens it.
  std::ostringstream out, err;
  ASSERT_EQ(run({"--script", script.string()}, out, err), 0) << err.str();
  // Matches the output as text, so the key order and the lack of spaces count. The state is asked
  // for just before the flight picture.
  EXPECT_NE(out.str().find(R"("gameStates":"Running")"), std::string::npos) << "the ball was not in flight\n" << out.str();
  EXPECT_NE(out.str().find(R"("query":"ui_diaLOg/levelFailed","found":true,"active":true)"), std::string::npos)
      << "the failed screen did not come up\n" << out.str();

  Picture shots[4];
  const char* names[4] = {"1-premenu.png", "2-menu-bar-half.png", "3-flight.png", "4-failed.png"};
  for (int i = 0; i < 4; ++i) {
    shots[i] = load(dir_ / names[i]);
    // The size is the one run() asks for with --windowed.
    ASSERT_EQ(shots[i].width, 540) << names[i];
    ASSERT_EQ(shots[i].height, 960) << names[i];
    EXPECT_GT(brightnessSpread(shots[i]), 12.0) << names[i] << " looks blank";
  }
  // Compares the pictures on either side of a change of screen: 2 with 3 for flight and failure, 0
  // with 1 for the two menus.
  EXPECT_GT(difference(shots[2], shots[3]), 4.0) << "the failed screen looks like the flight";
  EXPECT_GT(difference(shots[0], shots[1]), 4.0) << "the main menu looks like the pre-menu";
}

TEST_F(WindowTest, ScreenshotAfterFramesWritesThePicture) {
  std::ostringstream out, err;
  ASSERT_EQ(run({"--screenshot", (dir_ / "frames.png").string(), "--frames", "5"}, out, err), 0) << err.str();
  Picture p = load(dir_ / "frames.png");
  EXPECT_EQ(p.width, 540);
  EXPECT_EQ(p.height, 960);
  EXPECT_GT(brightnessSpread(p), 12.0);
}

TEST_F(WindowTest, WithoutADisplayItSaysSoInOneLine) {
  // Copied into a string, because the pointer from getenv may not outlive the unsetenv below.
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::ostringstream out, err;
  int status = run({}, out, err);
  // Put back before the checks, since the environment belongs to the whole process and later tests
  // may need the display.
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  EXPECT_NE(status, 0);
  std::string text = err.str();
  EXPECT_NE(text.find("no display"), std::string::npos) << text;
  EXPECT_NE(text.find("--headless"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// Takes the arguments by value so it can put the program name in front, where argv[0] is expected.
// The error text is dropped; a refusal shows as an empty result.
std::optional<app::WindowArgs> parse(std::vector<std::string> args) {
  args.insert(args.begin(), "skyfling");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::string error;
  return app::parseWindowArgs(static_cast<int>(argv.size()), argv.data(), error);
}

// A script or a screenshot brings the fixed clock and seed 1, while an explicit --clock or --seed
// wins over that: the fourth row is a script run on the device clock with seed 7.
TEST(WindowArgs, PlayReadsTheDeviceClockAndReplaysUseTheFixedOne) {
  struct Case {
    std::vector<std::string> args;
    app::ClockChoice clock;
    std::optional<std::uint32_t> seed;  // empty: any
  } cases[] = {
      {{}, app::ClockChoice::Device, std::nullopt},
      {{"--script", "run.jsonl"}, app::ClockChoice::Fixed, 1},
      {{"--screenshot", "shot.png"}, app::ClockChoice::Fixed, 1},
      {{"--script", "run.jsonl", "--clock", "device", "--seed", "7"}, app::ClockChoice::Device, 7},
      {{"--clock", "fixed"}, app::ClockChoice::Fixed, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<app::WindowArgs> args = parse(c.args);
    ASSERT_TRUE(args);
    EXPECT_EQ(app::clockOf(*args), c.clock) << c.args.size();
    if (c.seed) {
      EXPECT_EQ(app::seedOf(*args), *c.seed);
    }
  }
}

// An explicit --scale wins over the default of either mode; "auto" gives a script run the 0 that
// plain play has.
TEST(WindowArgs, PlayChoosesTheSceneScaleAndReplaysDrawAtTheFullResolution) {
  struct Case {
    std::vector<std::string> args;
    float scale;  // 0: chosen from the frame time
  } cases[] = {
      {{}, 0},
      {{"--script", "run.jsonl"}, 1},
      {{"--screenshot", "shot.png"}, 1},
      {{"--scale", "0.5"}, 0.5f},
      {{"--script", "run.jsonl", "--scale", "auto"}, 0},
      {{"--screenshot", "shot.png", "--scale", "0.75"}, 0.75f},
  };
  for (const Case& c : cases) {
    std::optional<app::WindowArgs> args = parse(c.args);
    ASSERT_TRUE(args);
    EXPECT_FLOAT_EQ(app::sceneScaleOf(*args), c.scale) << ::testing::PrintToString(c.args);
  }
}

// Covers values that are malformed, out of range, missing or empty, an unknown option and a
// repeated one. "0.5x" shows that a number with text after it is refused, not cut to 0.5, and port
// 99999 lies above the highest port, 65535.
TEST(WindowArgs, BadArgumentsAreRefusedWithTheirName) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  } cases[] = {
      {{"--windowed", "big"}, "--windowed"},
      {{"--windowed", "0x100"}, "--windowed"},
      {{"--frames", "-3"}, "--frames"},
      {{"--seed"}, "--seed"},
      {{"--clock", "wall"}, "--clock"},
      {{"--scale", "0.2"}, "--scale"},
      {{"--scale", "1.5"}, "--scale"},
      {{"--scale", "fast"}, "--scale"},
      {{"--scale", "0.5x"}, "--scale"},
      {{"--fullscreen"}, "--fullscreen"},
      {{"--prefs", ""}, "bad value for --prefs: an empty text"},
      {{"--script", ""}, "bad value for --script: an empty text"},
      {{"--board", "http://127.0.0.1:99999"}, "bad value for --board: http://127.0.0.1:99999"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
  };
  // Builds argv itself instead of calling parse(), which does not hand back the error text checked
  // here.
  for (Case& c : cases) {
    std::vector<std::string> args{"skyfling"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::string error;
    EXPECT_FALSE(app::parseWindowArgs(static_cast<int>(argv.size()), argv.data(), error)) << c.mentions;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
