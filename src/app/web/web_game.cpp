#include "app/web/web_game.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/host/board_setting.h"
#include "app/web/page_game.h"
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
  // Read once, before the game starts: the host opens the board the setting names.
  if (std::optional<std::string> board = pageBoard()) {
    prefs::OpenResult opened = prefs::web::openBrowserStore();
    if (std::string problem = keepBoardAddress(*opened.store, *board); !problem.empty())
      std::cerr << "skyfling: " << problem << "\n";
  }
  return std::unique_ptr<WebGame>(new WebGame(options, std::move(canvas), std::move(renderer)));
}

WebGame::WebGame(const Options& options, std::unique_ptr<render::web::Canvas> canvas,
                 std::unique_ptr<render::gl::Renderer> renderer)
    : options_(options), canvas_(std::move(canvas)), renderer_(std::move(renderer)) {
  swapHost(playerOptions());
  host_->start();
}

WebGame::~WebGame() = default;

HostOptions WebGame::playerOptions() const {
  prefs::OpenResult opened = prefs::web::openBrowserStore();
  if (!opened.message.empty()) std::cerr << "skyfling: " << opened.message << "\n";
  HostOptions host;
  host.store = std::move(opened.store);
  host.screenWidth = canvas_->pixelWidth();
  host.screenHeight = canvas_->pixelHeight();
  if (options_.realTime) {
    // A player's every visit lays a course of its own, on the device's calendar; a test page
    // keeps the scripts' fixed seed and clock.
    host.seed = std::random_device{}();
    host.deviceClock = &kSystemClock;
    host.vibrator = &gVibrator;
  }
  return host;
}

void WebGame::swapHost(HostOptions options) {
  keyboard_.reset();
  feed_.reset();
  host_.reset();
  host_ = std::make_unique<Host>(printingTo(std::move(options), out_));
  feed_ = std::make_unique<input::WebInput>(host_->runtime().service<input::Input>());
  keyboard_ = std::make_unique<input::WebTextEntry>(host_->runtime().service<input::Input>().text());
  feed_->listen(options_.canvas);
  // While a recorded run is shown every touch is the page's (a release ends the showing); while
  // an ad covers the game, the ad card's.
  feed_->setGate([this] { return show_ || host_->adScreen().busy(); },
                 [this](float x, float y) {
                   if (show_) {
                     stopAsked_ = true;
                     return;
                   }
                   render::gl::releaseOnAdCard(host_->adScreen(), x, y, static_cast<float>(canvas_->pixelWidth()),
                                               static_cast<float>(canvas_->pixelHeight()));
                 });
  followCanvasSize();
  if (auto sound = audio::WebAudioBackend::open())
    host_->runtime().service<audio::Audio>().setBackend(std::move(sound));
  else
    std::cerr << "skyfling: this browser has no Web Audio; playing without sound\n";
  pacer_.reset();
}

void WebGame::watch(const std::vector<std::uint8_t>& record) {
  std::unique_ptr<replay::RunShow> next = replay::RunShow::of(record, std::cerr, pageScriptLines());
  if (!next) return;
  // The run shown before, if any, goes with the host that plays it.
  // The player's launch, for the game to go on with afterwards.
  if (!show_) playerLaunch_ = host_->launchState();
  std::unique_ptr<replay::RunShow> shown = std::exchange(show_, std::move(next));
  swapHost(show_->hostOptions());
  shown.reset();
  stopAsked_ = false;
  show_->begin(*host_);
}

void WebGame::stopWatching() {
  stopAsked_ = false;
  std::unique_ptr<replay::RunShow> shown = std::move(show_);
  swapHost(playerOptions());
  shown.reset();
  // The player's launch goes on where the player asked for the run, as after a restart: at the
  // main menu.
  playerLaunch_.isRestart = true;
  host_->goOnWith(playerLaunch_);
}

void WebGame::playFrames(int n) {
  if (!show_) {
    host_->frames(n);
    if (std::optional<std::vector<std::uint8_t>> asked = host_->takeWatchRequest()) watch(*asked);
    return;
  }
  for (int i = 0; i < n && !stopAsked_; ++i)
    if (!show_->frame(*host_)) stopAsked_ = true;
  if (stopAsked_) stopWatching();
}

void WebGame::followCanvasSize() {
  canvas_->refreshSize();
  feed_->setCanvasSize(canvas_->cssWidth(), canvas_->cssHeight(), canvas_->pixelWidth(), canvas_->pixelHeight());
  // A recorded run plays on the screen it was played on (its touches were aimed there).
  if (!show_) {
    auto& ui = host_->runtime().service<controls::Ui>();
    ui.setScreenSize(static_cast<float>(canvas_->pixelWidth()), static_cast<float>(canvas_->pixelHeight()));
    ui.setSafeInsets({canvas_->insetTop(), canvas_->insetBottom()});
  }
  // A big canvas may go lower than half before its frames are too slow to play.
  scalePolicy_.lowest = render::scaleFloor(static_cast<float>(canvas_->pixelWidth()) * static_cast<float>(canvas_->pixelHeight()));
}

void WebGame::draw() {
  // A recorded run is drawn at the canvas's size, and given its own screen back before it plays on.
  auto& ui = host_->runtime().service<controls::Ui>();
  const engine::Vec2 played = ui.screenSize();
  const controls::SafeInsets insets = ui.safeInsets();
  if (show_) {
    ui.setScreenSize(static_cast<float>(canvas_->pixelWidth()), static_cast<float>(canvas_->pixelHeight()));
    ui.setSafeInsets({canvas_->insetTop(), canvas_->insetBottom()});
  }
  renderer_->draw(host_->runtime(), canvas_->pixelWidth(), canvas_->pixelHeight(), &host_->adScreen(),
                  show_ ? replay::RunShow::kCaption : std::string_view{});
  if (show_) {
    ui.setScreenSize(played.x, played.y);
    ui.setSafeInsets(insets);
  }
}

void WebGame::animationFrame(double nowMs) {
  followCanvasSize();
  if (options_.realTime && !hidden_) {
    double elapsed = lastMs_ < 0 ? 0 : (nowMs - lastMs_) / 1000.0;
    if (int due = pacer_.due(elapsed); due > 0) playFrames(due);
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
  if (hidden) feed_->cancelAll();
  pacer_.reset();
  // A shown run is none of the player's game: it only stands still while the page is away.
  if (!show_) host_->applicationPause(hidden);
}

double WebGame::timeDraws(int n) {
  double start = emscripten_get_now();
  for (int i = 0; i < n; ++i) draw();
  return emscripten_get_now() - start;
}

std::string WebGame::run(const std::string& line) {
  out_.str("");
  if (stopAsked_) stopWatching();
  const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
  if (show_ && command.is_object() && command.size() == 1 && command.contains("frames") &&
      command["frames"].is_number_unsigned()) {
    playFrames(static_cast<int>(std::min<std::uint64_t>(command["frames"].get<std::uint64_t>(), 60 * 60)));
    return out_.str();
  }
  if (!host_->runLine(line)) return out_.str() + "error: " + host_->lastError() + "\n";
  // What the lines asked of the game: a run to be shown.
  if (!show_)
    if (std::optional<std::vector<std::uint8_t>> asked = host_->takeWatchRequest()) watch(*asked);
  return out_.str();
}

}  // namespace app
