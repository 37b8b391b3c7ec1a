// The window as a desktop player meets it: F11 for full screen, the game pausing while another
// window has the focus, Esc's pause menu, and play with the keyboard and a gamepad. The events go
// through the window's own queue and the session's pump, and the game steps as play steps it.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../platform/prefs/temp_folder.h"

#include "app/window/window_session.h"
#include "platform/audio/audio.h"
#include "platform/controls/ui.h"
#include "platform/runtime/runtime.h"
#include "window_events.h"

namespace {

using Json = nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

using window_test::keyEvent;
using window_test::mouseButton;
using window_test::windowEvent;

class DesktopPlay : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;

  void SetUp() override {
    app::WindowArgs args;
    args.width = kWidth;
    args.height = kHeight;
    args.prefsPath = folder_.path("prefs.db");
    // A scripted session: the fixed clock and seed, and no sound device.
    args.script = "desktop";
    int status = 0;
    session_ = app::WindowSession::open(args, out_, err_, status);
    if (!session_) GTEST_SKIP() << "no window here: " << err_.str();
  }

  Json run(const std::string& lines) { return window_test::runLines(*session_, out_, err_, lines); }
  Json state() { return run(R"({"state": true})"); }
  void send(std::vector<SDL_Event> events) { window_test::send(*session_, std::move(events)); }
  // Plays n frames as the window's loop does, one frame of real time each.
  void play(int n) {
    for (int i = 0; i < n; ++i) {
      session_->pumpEvents(true);
      session_->playFor(kFrame + 1e-9);
    }
  }
  // A player who has done the tutorial, at the catapult with the shoot button up.
  void toCatapult() {
    run(R"({"prefs_set": {"key": "Demo", "int": 1}})" "\n" R"({"frames": 5})" "\n"
        R"({"click": "ButtonCloseWindow"})" "\n" R"({"frames": 5})" "\n" R"({"click": "ui_preMainMenu/Start"})");
    // The intro camera's glide, played undrawn: software GL would take seconds to show it.
    play(240);
    ASSERT_EQ(state()["gameStates"], "Ready");
  }
  float shootFill() { return run(R"({"query": "ui_MainMenu/shootBar/filler"})")["fill"].get<float>(); }
  // Holds a throw key until the bar is past half, then lets go; the state a second later.
  std::string throwWith(const std::function<void(bool)>& hold) {
    hold(true);
    for (int i = 0; i < 240 && shootFill() < 0.5f; ++i) play(1);
    EXPECT_GE(shootFill(), 0.5f) << "holding the key did not charge the bar";
    hold(false);
    play(60);
    return state()["gameStates"];
  }
  float ballSideSpeed() { return state()["ball"]["velocity"][0].get<float>(); }

  prefs_test::TempFolder folder_;
  std::ostringstream out_, err_;
  std::unique_ptr<app::WindowSession> session_;
};

TEST_F(DesktopPlay, F11AndAltEnterToggleFullScreen) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_TRUE(window);
  auto fullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP; };
  ASSERT_FALSE(fullscreen());
  send({keyEvent(SDL_KEYDOWN, SDLK_F11), keyEvent(SDL_KEYUP, SDLK_F11)});
  EXPECT_TRUE(fullscreen());
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display), 0);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, display.w);
  EXPECT_EQ(h, display.h);
  send({keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)});
  EXPECT_FALSE(fullscreen());
  send({keyEvent(SDL_KEYDOWN, SDLK_RETURN)});
  EXPECT_FALSE(fullscreen()) << "Enter alone is not the full-screen key";
}

TEST_F(DesktopPlay, F12KeepsEachScreenshotInThePicturesFolder) {
  const std::string config = folder_.path("config"), pictures = folder_.path("pictures");
  std::filesystem::create_directories(config);
  std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << pictures << "\"\n";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  play(2);
  for (int shot = 0; shot < 2; ++shot) send({keyEvent(SDL_KEYDOWN, SDLK_F12), keyEvent(SDL_KEYUP, SDLK_F12)});
  unsetenv("XDG_CONFIG_HOME");
  std::vector<std::string> shots;
  for (const auto& entry : std::filesystem::directory_iterator(pictures + "/Skyfling"))
    shots.push_back(entry.path().filename().string());
  EXPECT_EQ(shots.size(), 2u) << err_.str();
  for (const std::string& name : shots) EXPECT_TRUE(name.starts_with("skyfling-20")) << name;
}

TEST_F(DesktopPlay, AnotherWindowTakingTheFocusPausesTheGameUntilItComesBack) {
  play(2);
  const int before = state()["frame"];
  send({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_TRUE(session_->paused());
  play(30);
  EXPECT_EQ(state()["frame"], before) << "the game ran without the focus";
  send({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_FALSE(session_->paused());
  play(30);
  EXPECT_EQ(state()["frame"], before + 30) << "real time that passed while paused was played afterwards";
}

TEST_F(DesktopPlay, EscOpensThePauseMenuWhoseButtonsResumeOrQuit) {
  play(2);
  auto& rt = session_->host().runtime();
  auto& ui = rt.service<controls::Ui>();
  auto clickOn = [&](const char* path) {
    engine::GameObject* button = rt.findPath(path);
    ASSERT_TRUE(button && button->activeInHierarchy()) << path;
    engine::Vec2 at = *ui.centreOf(button);
    int x = static_cast<int>(at.x), y = kHeight - static_cast<int>(at.y);
    send({mouseButton(SDL_MOUSEBUTTONDOWN, x, y), mouseButton(SDL_MOUSEBUTTONUP, x, y)});
  };
  send({keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)});
  EXPECT_TRUE(session_->pauseMenuOpen());
  EXPECT_TRUE(session_->paused());
  EXPECT_FALSE(session_->closed()) << "Esc quit at once";
  clickOn("desktopPauseMenu/veil/Resume");
  EXPECT_FALSE(session_->pauseMenuOpen());
  EXPECT_FALSE(session_->paused());

  send({keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)});
  send({keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)});
  EXPECT_FALSE(session_->pauseMenuOpen()) << "Esc again plays on";

  // The volume row: saved at once, heard at once, and the sound switch left as it was.
  send({keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)});
  for (int i = 0; i < 3; ++i) clickOn("desktopPauseMenu/veil/Quieter");
  clickOn("desktopPauseMenu/veil/Louder");
  EXPECT_EQ(run(R"({"query": "desktopPauseMenu/veil/volume"})")["text"], "Volume 80 %");
  EXPECT_FLOAT_EQ(rt.service<audio::Audio>().masterVolume(), 0.8f);
  EXPECT_EQ(run(R"({"prefs": ["soundVolume", "soundOn"]})")["prefs"], (Json{{"soundVolume", 80}, {"soundOn", nullptr}}));
  clickOn("desktopPauseMenu/veil/Quit");
  EXPECT_TRUE(session_->closed());
}

TEST_F(DesktopPlay, SpaceThrowsAndTheArrowsSteerAsADragDoes) {
  toCatapult();
  EXPECT_EQ(throwWith([&](bool down) { send({keyEvent(down ? SDL_KEYDOWN : SDL_KEYUP, SDLK_SPACE)}); }), "Running");
  const float straight = ballSideSpeed();
  send({keyEvent(SDL_KEYDOWN, SDLK_RIGHT)});
  play(20);
  send({keyEvent(SDL_KEYUP, SDLK_RIGHT)});
  const float right = ballSideSpeed();
  EXPECT_GT(right, straight + 1) << "Right did not steer right";
  send({keyEvent(SDL_KEYDOWN, SDLK_a)});
  play(40);
  send({keyEvent(SDL_KEYUP, SDLK_a)});
  EXPECT_LT(ballSideSpeed(), right - 1) << "A did not steer left";
  const float climb = state()["ball"]["velocity"][1].get<float>();
  send({keyEvent(SDL_KEYDOWN, SDLK_DOWN), keyEvent(SDL_KEYUP, SDLK_DOWN)});
  play(6);
  EXPECT_LT(state()["ball"]["velocity"][1].get<float>(), climb - 10) << "Down did not dive (gravity alone takes 1 m/s in 6 frames)";
}

TEST_F(DesktopPlay, AGamepadThrowsWithItsAButtonAndSteersWithItsStick) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_TRUE(pad) << SDL_GetError();
  toCatapult();
  play(1);  // the window opens the pad it was told of
  EXPECT_EQ(throwWith([&](bool down) { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, down ? 1 : 0); }),
            "Running");
  const float straight = ballSideSpeed();
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  play(20);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
  play(1);
  EXPECT_LT(ballSideSpeed(), straight - 1) << "the stick did not steer left";
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
}

}  // namespace
