#include "app/web/web_game.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include "app/host/board_setting.h"
#include "platform/audio/audio.h"
#include "platform/audio/web/web_audio_backend.h"
#include "platform/controls/ui.h"
#include "platform/input/input.h"
#include "platform/prefs/web/browser_store.h"
#include "platform/render/gl/ad_card.h"
#include "platform/runtime/runtime.h"

namespace app {
namespace {

// Stateless, so one serves the page.
const services::SystemClock kSystemClock;
services::BrowserVibrator gVibrator;

// The page's "?board=" parameter (page.js), in memory the caller frees, its length in *length;
// null when it names none. The length keeps a NUL ("%00") inside the text, which is then refused
// rather than cutting the text short to an empty one that would forget the saved board.
EM_JS(char*, skyfling_page_board, (std::uint32_t* length), {
  var text = Module.skyflingBoard;
  if (typeof text !== "string") return 0;
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  HEAPU32[length >> 2] = size - 1;
  return at;
});

std::optional<std::string> pageBoard() {
  std::uint32_t length = 0;
  char* text = skyfling_page_board(&length);
  if (!text) return std::nullopt;
  std::string board(text, length);
  std::free(text);
  return board;
}

// What the host prints is kept for the page (run()) or its console (animationFrame()).
HostOptions printingTo(HostOptions host, std::ostream& out) {
  host.out = &out;
  return host;
}

}  // namespace

std::unique_ptr<WebGame> WebGame::open(const Options& options, std::string& error) {
  auto canvas = render::web::Canvas::open(options.canvas, error);
  if (!canvas) return nullptr;
  auto renderer = render::gl::Renderer::create(error);
  if (!renderer) return nullptr;
  prefs::OpenResult opened = prefs::web::openBrowserStore();
  if (!opened.message.empty()) std::cerr << "skyfling: " << opened.message << "\n";
  // Read once, before the game starts: the host opens the board the setting names.
  if (std::optional<std::string> board = pageBoard()) {
    if (std::string problem = keepBoardAddress(*opened.store, *board); !problem.empty())
      std::cerr << "skyfling: " << problem << "\n";
  }
  HostOptions host;
  host.store = std::move(opened.store);
  host.screenWidth = canvas->pixelWidth();
  host.screenHeight = canvas->pixelHeight();
  if (options.realTime) {
    // A player's every visit lays a course of its own, on the device's calendar; a test page
    // keeps the scripts' fixed seed and clock.
    host.seed = std::random_device{}();
    host.deviceClock = &kSystemClock;
    host.vibrator = &gVibrator;
  }
  return std::unique_ptr<WebGame>(new WebGame(options, std::move(canvas), std::move(renderer), std::move(host)));
}

WebGame::WebGame(const Options& options, std::unique_ptr<render::web::Canvas> canvas,
                 std::unique_ptr<render::gl::Renderer> renderer, HostOptions host)
    : options_(options),
      canvas_(std::move(canvas)),
      renderer_(std::move(renderer)),
      host_(printingTo(std::move(host), out_)),
      feed_(host_.runtime().service<input::Input>()),
      keyboard_(host_.runtime().service<input::Input>().text()) {
  feed_.listen(options_.canvas);
  feed_.setGate([this] { return host_.adScreen().busy(); },
                [this](float x, float y) {
                  render::gl::releaseOnAdCard(host_.adScreen(), x, y, static_cast<float>(canvas_->pixelWidth()),
                                              static_cast<float>(canvas_->pixelHeight()));
                });
  followCanvasSize();
  if (auto sound = audio::WebAudioBackend::open())
    host_.runtime().service<audio::Audio>().setBackend(std::move(sound));
  else
    std::cerr << "skyfling: this browser has no Web Audio; playing without sound\n";
  host_.start();
}

WebGame::~WebGame() = default;

void WebGame::followCanvasSize() {
  canvas_->refreshSize();
  feed_.setCanvasSize(canvas_->cssWidth(), canvas_->cssHeight(), canvas_->pixelWidth(), canvas_->pixelHeight());
  auto& ui = host_.runtime().service<controls::Ui>();
  ui.setScreenSize(static_cast<float>(canvas_->pixelWidth()), static_cast<float>(canvas_->pixelHeight()));
  ui.setSafeInsets({canvas_->insetTop(), canvas_->insetBottom()});
  // A big canvas may go lower than half before its frames are too slow to play.
  scalePolicy_.lowest = render::scaleFloor(static_cast<float>(canvas_->pixelWidth()) * static_cast<float>(canvas_->pixelHeight()));
}

void WebGame::draw() {
  renderer_->draw(host_.runtime(), canvas_->pixelWidth(), canvas_->pixelHeight(), &host_.adScreen());
}

void WebGame::animationFrame(double nowMs) {
  followCanvasSize();
  if (options_.realTime && !hidden_) {
    double elapsed = lastMs_ < 0 ? 0 : (nowMs - lastMs_) / 1000.0;
    if (int due = pacer_.due(elapsed); due > 0) host_.frames(due);
    // The page's tests draw at the full resolution, so their pictures do not hang on the speed
    // of the machine they run on.
    sceneScale_ = render::nextScale(sceneScale_, static_cast<float>(elapsed), scalePolicy_);
    renderer_->setSceneScale(sceneScale_.scale);
  }
  lastMs_ = nowMs;
  // Warnings the game prints go to the browser's console.
  if (options_.realTime && out_.tellp() > 0) {
    std::cout << out_.str() << std::flush;
    out_.str("");
  }
  draw();
}

void WebGame::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden) feed_.cancelAll();
  pacer_.reset();
  host_.applicationPause(hidden);
}

double WebGame::timeDraws(int n) {
  double start = emscripten_get_now();
  for (int i = 0; i < n; ++i) draw();
  return emscripten_get_now() - start;
}

std::string WebGame::run(const std::string& line) {
  out_.str("");
  if (!host_.runLine(line)) return out_.str() + "error: " + host_.lastError() + "\n";
  return out_.str();
}

}  // namespace app
