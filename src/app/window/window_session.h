#pragma once
// One run of the game in a window: the window and its renderer, the headless host that owns the
// game (the same driver scripts use), the input feed and the sound. Inputs: window events, the
// script's lines; outputs: frames on screen, screenshots, the host's query lines on `out`.
//
// A recorded run can be shown in place of play: the player's best or a leaderboard's (the game
// asks through RunWatch), or --replay's. The player's game is closed (and saved) for it, and a
// host of its own replays the record at the pace of play, untouched by the window's input; a
// tap, a click or Esc ends it early. After its end the player's game goes on with its launch
// (Host::goOnWith) at the main menu, or, for --replay, the window closes.

#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/frame_pacer.h"
#include "app/host/host.h"
#include "app/replay/run_show.h"
#include "app/window/play_controls.h"
#include "app/window/window_app.h"
#include "platform/input/sdl/sdl_input.h"
#include "platform/render/gl/renderer.h"
#include "platform/render/resolution_scale.h"
#include "platform/render/sdl/window.h"
#include "scene/pause_menu.h"

namespace audio {
class SdlBackend;
}

namespace app {

class WindowSession : private render::sdl::WindowEvents {
 public:
  // Opens everything; null with `status` set (and the reason on `err`) when it cannot.
  static std::unique_ptr<WindowSession> open(const WindowArgs& args, std::ostream& out, std::ostream& err,
                                             int& status);
  ~WindowSession() override;

  // Real-time play until the window is closed (or Quit in the pause menu).
  void play();
  // Runs the game frames that `elapsed` seconds of real time make due, the keyboard's and the
  // gamepad's fingers queued before each; none while the game is paused. Returns how many ran.
  int playFor(double elapsed);
  // Runs the script's lines in the window, each game frame shown; 0 when all ran (or the window
  // was closed), 2 at a bad line.
  int runScript(std::istream& script);
  // Runs n game frames untouched, each shown.
  void frames(int n);
  // Writes what the window shows now; false with `error` when the file cannot be written.
  bool screenshot(const std::string& path, std::string& error);
  // Takes every waiting window event: closing, resizing, minimising and the focus (the game's
  // pause), the keys (Esc's pause menu, full screen, screenshots, keyboard play), the gamepad,
  // and input for the game (when `feedGame`), the pause menu or the ad card.
  void pumpEvents(bool feedGame);
  // Whether the game stands still now: minimised, without the focus, or in the pause menu.
  bool paused() const { return paused_; }
  bool pauseMenuOpen() const { return menuOpen_; }
  bool closed() const { return closed_; }
  // The host that runs the game in this window (tests look into it): the player's, or while a
  // recorded run is shown, its replay's.
  Host& host() { return *host_; }

  // What follows a recorded run shown in the window: play again, or the window closes.
  enum class AfterWatching { Play, Close };
  // Shows the run of these record bytes in place of play; false, with the reason on `err`, for
  // bytes that are no record this game replays (play goes on).
  bool watch(const std::vector<std::uint8_t>& record, AfterWatching then);
  bool watching() const { return show_ != nullptr; }
  // For --replay: 0 while its replay ends as the record claims, 1 once it did not.
  int replayStatus() const { return replayStatus_; }
  // The renderer that draws it (tests read what it drew).
  const render::gl::Renderer& renderer() const { return *renderer_; }

 private:
  WindowSession(std::unique_ptr<render::sdl::Window> window, std::unique_ptr<render::gl::Renderer> renderer,
                const WindowArgs& args, HostOptions options, std::ostream& out, std::ostream& err);
  // The player's game, or a recorded run's replay, takes the window: the host that played in it
  // goes first (saving what it played), then the new one gets the window's input and sound.
  void swapHost(HostOptions options);
  // Plays the recorded run's frames that `elapsed` seconds make due; at its end it is shown a
  // moment more, then watching ends.
  int watchFor(double elapsed);
  // The shown run's last frame has played: --replay says where it ended.
  void sayEnd();
  void stopWatching();
  // Gives the game's host the sound device (play only; scripted runs stay silent).
  void attachSound();
  // Whether an ad covers the game now; lifts the game's fingers as one comes up.
  bool watchAdScreen();
  // Pauses the game while any reason holds (away, unfocused, the menu), resumes it when none
  // does; the game hears each change once, as its application pause.
  void updatePause();
  void openPauseMenu(bool open);
  // The pause menu's volume row: a step up or down, saved at once, and its reading.
  void changeVolume(int percent);
  void showVolume();
  void draw();
  // Draws, shows and measures one frame; the time since the last one chooses the 3D scene's
  // scale when it is not fixed.
  void showFrame();
  // The ceiling and the budget of the scale from the window's density and display; a fixed
  // scale is applied within the ceiling.
  void fitSceneScale();
  // A chosen scale for the next frame, after one of `frameSeconds` (0: none, the ceiling only).
  void chooseSceneScale(float frameSeconds);
  bool clickAdCard(float x, float y);
  // Opens the sound device that the first frame did not wait for.
  void openSound();

  // The window's events, as pumpEvents hands them over.
  void quit() override;
  void resized() override;
  void focused(bool has) override;
  void backgrounded(bool away) override;
  void key(render::sdl::Key key, bool down) override;
  void stick(float x, float y) override;
  bool pointerPressed(float x, float y) override;
  bool pointerReleased(float x, float y) override;
  bool feedsGame() override;

  std::unique_ptr<render::sdl::Window> window_;
  std::unique_ptr<render::gl::Renderer> renderer_;
  audio::SdlBackend* sound_ = nullptr;  // the game's sound service owns it; set while its device waits
  std::ostream& out_;
  std::ostream& err_;
  WindowArgs args_;  // what opens the player's game again after watching
  bool withSound_ = false;
  // While a recorded run is shown: its show, which the host plays (declared first: the host
  // reads its clock to the end).
  std::unique_ptr<replay::RunShow> show_;
  replay::RunStart playerLaunch_;  // what the player's launch had kept when the show began
  AfterWatching afterWatching_ = AfterWatching::Play;
  bool endSaid_ = false;
  int replayStatus_ = 0;
  std::unique_ptr<Host> host_;
  std::unique_ptr<input::SdlInput> feed_;
  std::vector<std::uint8_t> pixels_;
  bool closed_ = false;
  bool feedGame_ = false;
  bool adWasShowing_ = false;
  bool away_ = false;       // minimised, or the system's background
  bool unfocused_ = false;  // another window has the keyboard
  bool menuOpen_ = false;
  bool paused_ = false;
  std::unique_ptr<PlayControls> playControls_;
  scene::PauseMenu pauseMenu_;  // built at the first Esc; kept across scene loads
  FramePacer pacer_;
  float fixedScale_ = 1;  // 0: chosen from the frame time
  render::ScalePolicy scalePolicy_;
  render::ResolutionScale sceneScale_;
  std::optional<std::chrono::steady_clock::time_point> lastShown_;
};

}  // namespace app
