#pragma once
// The game in a web page: the page's canvas and its renderer, the host that owns the game, the
// touch feed and the keyboard, Web Audio and vibration. The browser calls it on each animation frame; it runs the
// game's fixed frames for the real time that passed (FramePacer) and draws. A hidden page is the
// application's pause; showing it again resumes without catching up the time away. The time
// between animation frames chooses the 3D scene's resolution scale (the screens stay sharp).
//
// On a page opened for its tests (Options::realTime false), game time moves only by script
// lines handed to run(), so a slow software-rendered browser plays exactly the same frames.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/host/frame_pacer.h"
#include "app/host/host.h"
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
  // errors included.
  std::string run(const std::string& line);
  // Draws the current frame n times; the milliseconds the calls took on this thread (the
  // browser's GPU work runs elsewhere), for the page's benchmark.
  double timeDraws(int n);

 private:
  WebGame(const Options& options, std::unique_ptr<render::web::Canvas> canvas,
          std::unique_ptr<render::gl::Renderer> renderer, HostOptions host);
  void followCanvasSize();
  void draw();

  Options options_;
  std::unique_ptr<render::web::Canvas> canvas_;
  std::unique_ptr<render::gl::Renderer> renderer_;
  std::ostringstream out_;
  Host host_;
  input::WebInput feed_;
  input::WebTextEntry keyboard_;
  FramePacer pacer_;
  render::ScalePolicy scalePolicy_;
  render::ResolutionScale sceneScale_;
  double lastMs_ = -1;
  bool hidden_ = false;
};

}  // namespace app
