#pragma once
// The game in a web page: the page's canvas and its renderer, the host that owns the game, the
// touch feed and the keyboard, Web Audio and vibration. The browser calls it on each animation frame; it runs the
// game's fixed frames for the real time that passed (FramePacer) and draws. A hidden page is the
// application's pause; showing it again resumes without catching up the time away. The time
// between animation frames chooses the 3D scene's resolution scale (the screens stay sharp).
//
// On a page opened for its tests (Options::realTime false), game time moves only by script
// lines handed to run(), so a slow software-rendered browser plays exactly the same frames.
//
// The host records every run as it is played and keeps the player's best in the save. A recorded
// run can be shown in place of play (the main menu's "Watch your best", a leaderboard's best
// through RunWatch): the player's game is closed (its progress saved), a host of its own replays
// the record at the pace of play (replay::RunShow), untouched by the page's touches, drawn on
// this canvas from the screen it was played on; a tap ends it early, and a replay that does not
// end as its record claims says so in one line on the console. After its end the player's game
// goes on with its launch (Host::goOnWith) at the main menu.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/frame_pacer.h"
#include "app/host/host.h"
#include "app/replay/run_show.h"
#include "platform/input/web/web_input.h"
#include "platform/input/web/web_text_entry.h"
#include "platform/render/gl/renderer.h"
#include "platform/render/resolution_scale.h"
#include "platform/render/web/canvas.h"
#include "platform/services/clock.h"
#include "platform/services/web/browser_vibrator.h"

namespace app {

class WebGame {
 public:
  struct Options {
    const char* canvas = "#canvas";
    bool realTime = true;  // false: frames only through run()
  };
  // Opens the canvas, the renderer, the saved progress and the sound. Null with `error` set when
  // the page cannot show the game (no canvas, no WebGL 2, no font).
  static std::unique_ptr<WebGame> open(const Options& options, std::string& error);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // One animation frame of the browser, `nowMs` its timestamp.
  void animationFrame(double nowMs);
  // The page was hidden (true) or shown again (false); repeats are ignored.
  void setHidden(bool hidden);
  // Runs one line of the host's script language (the page's tests); returns what it printed,
  // errors included. While a recorded run is shown, {"frames": N} plays N of its frames and
  // every other line asks its host.
  std::string run(const std::string& line);
  bool watching() const { return show_ != nullptr; }
  // Draws the current frame n times; the milliseconds the calls took on this thread (the
  // browser's GPU work runs elsewhere), for the page's benchmark.
  double timeDraws(int n);

 private:
  WebGame(const Options& options, std::unique_ptr<render::web::Canvas> canvas,
          std::unique_ptr<render::gl::Renderer> renderer);
  // What the player's game runs on: the saved progress in the browser and, on a player's page,
  // a course of its own and the device's calendar.
  HostOptions playerOptions() const;
  // The player's game, or a recorded run's replay, takes the page: the host that played goes
  // first (saving what it played), then the new one gets the page's input, keyboard and sound.
  void swapHost(HostOptions options);
  // Plays `n` frames: the player's game's, or the recorded run's; the game may ask for a run to
  // be shown, and a shown run that has ended gives the page back to play.
  void playFrames(int n);
  void watch(const std::vector<std::uint8_t>& record);
  void stopWatching();
  void followCanvasSize();
  void draw();

  Options options_;
  std::unique_ptr<render::web::Canvas> canvas_;
  std::unique_ptr<render::gl::Renderer> renderer_;
  std::ostringstream out_;
  // While a recorded run is shown: its show (declared first: its host reads its clock to the end).
  std::unique_ptr<replay::RunShow> show_;
  replay::RunStart playerLaunch_;  // what the player's launch had kept when the show began
  bool stopAsked_ = false;  // its end, or a tap, asked to end it (acted on outside the touch's handler)
  std::unique_ptr<Host> host_;
  std::unique_ptr<input::WebInput> feed_;
  std::unique_ptr<input::WebTextEntry> keyboard_;
  FramePacer pacer_;
  render::ScalePolicy scalePolicy_;
  render::ResolutionScale sceneScale_;
  double lastMs_ = -1;
  bool hidden_ = false;
};

}  // namespace app
