#include "app/window/window_session.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <istream>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/host/frame_pacer.h"
#include "app/host/script_file.h"
#include "app/host/store_file.h"
#include "app/replay/record_file.h"
#include "app/replay/run_replay.h"
#include "app/window/frame_presenter.h"
#include "app/window/screenshot_place.h"
#include "platform/audio/audio.h"
#include "platform/audio/sdl/sdl_backend.h"
#include "platform/controls/ui.h"
#include "platform/input/input.h"
#include "platform/render/gl/ad_card.h"
#include "platform/render/png_file.h"
#include "platform/services/ad_screen.h"
#include "platform/services/clock.h"
#include "game/audio/sound_setting.h"
#include "game/saves/player_prefs.h"
#include "platform/controls/text.h"
#include "scene/pause_menu.h"
#include "skyfling_release.h"

namespace app {
namespace {

// The operating system's clock holds no state, so one serves every session.
const services::SystemClock kSystemClock;
// The pointer the pause menu is clicked with, apart from the game's fingers.
constexpr int kMenuPointer = 30;
// The pause menu's volume buttons step by a tenth.
constexpr int kVolumeStep = 10;

// The player's save and the scores beside it, locked to this copy; false (the reason on `err`)
// when another copy plays on it.
bool openPlayerSave(const WindowArgs& args, HostOptions& options, std::ostream& err) {
  return !args.prefsPath || openSaveFiles(*args.prefsPath, options, err);
}

// The rest of what the player's game runs on, in a window of this size.
void fillPlayerOptions(const WindowArgs& args, const render::sdl::Window& window, std::ostream& out,
                       std::ostream& err, HostOptions& options) {
  options.boardAddress = args.board;
  options.seed = seedOf(args);
  if (clockOf(args) == ClockChoice::Device) options.deviceClock = &kSystemClock;
  options.screenWidth = window.pixelWidth();
  options.screenHeight = window.pixelHeight();
  options.out = &out;
  options.err = &err;
}

}  // namespace

std::unique_ptr<WindowSession> WindowSession::open(const WindowArgs& args, std::ostream& out, std::ostream& err,
                                                   int& status) {
  HostOptions options;
  std::unique_ptr<replay::RunShow> show;
  if (!args.replay.empty()) {
    // A replay plays on a save of its own, in memory: the player's is never opened.
    std::vector<std::uint8_t> bytes;
    if (std::string problem = replay::readRecordFile(args.replay, bytes); !problem.empty()) {
      err << "skyfling: " << problem << "\n";
      status = 2;
      return nullptr;
    }
    if (!(show = replay::RunShow::of(bytes, err))) {
      status = 2;
      return nullptr;
    }
    options = show->hostOptions();
  } else if (!openPlayerSave(args, options, err)) {
    // A second copy on the save says so before any window shows.
    status = 1;
    return nullptr;
  }
  std::string error;
  render::sdl::WindowOptions wo;
  wo.appId = skyfling::kAppId;
  wo.width = args.width;
  wo.height = args.height;
  // Scripts run as fast as they can; play waits for the display.
  wo.vsync = !replays(args);
  auto window = render::sdl::Window::open(wo, error);
  if (!window) {
    err << "skyfling: " << error << "\n";
    status = 1;
    return nullptr;
  }
  auto renderer = render::gl::Renderer::create(error);
  if (!renderer) {
    err << "skyfling: " << error << "\n";
    status = 1;
    return nullptr;
  }
  if (!show) fillPlayerOptions(args, *window, out, err, options);
  std::unique_ptr<WindowSession> session(
      new WindowSession(std::move(window), std::move(renderer), args, std::move(options), out, err));
  session->fixedScale_ = sceneScaleOf(args);
  session->fitSceneScale();
  // Scripted runs stay silent: their "sounds" queries read what the silent back end heard. Play
  // hears the game from the first frame on, once that frame is shown (openSound).
  session->withSound_ = wo.vsync;
  session->attachSound();
  if (show) {
    session->show_ = std::move(show);
    session->afterWatching_ = AfterWatching::Close;
    session->show_->begin(*session->host_);
  }
  status = 0;
  return session;
}

WindowSession::WindowSession(std::unique_ptr<render::sdl::Window> window, std::unique_ptr<render::gl::Renderer> renderer,
                             const WindowArgs& args, HostOptions options, std::ostream& out, std::ostream& err)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      out_(out),
      err_(err),
      args_(args),
      host_(std::make_unique<Host>(std::move(options))),
      feed_(std::make_unique<input::SdlInput>(host_->runtime().service<input::Input>())),
      playControls_(std::make_unique<PlayControls>(host_->runtime())) {
  // The scene is built by the host at its first command, so a script's opening prefs lines
  // are what the game starts from; play and plain frames build it at once.
  resized();
}

WindowSession::~WindowSession() {
  // The presenter must not call into a renderer that is going away.
  host_->runtime().service<FramePresenter>().setPresent({});
}

void WindowSession::attachSound() {
  if (!withSound_) return;
  auto sound = audio::SdlBackend::create();
  sound_ = sound.get();
  host_->runtime().service<audio::Audio>().setBackend(std::move(sound));
}

void WindowSession::swapHost(HostOptions options) {
  // The pause menu lives in the old game's scene and goes with it.
  pauseMenu_ = {};
  menuOpen_ = false;
  sound_ = nullptr;
  playControls_.reset();
  feed_.reset();
  host_.reset();
  host_ = std::make_unique<Host>(std::move(options));
  feed_ = std::make_unique<input::SdlInput>(host_->runtime().service<input::Input>());
  playControls_ = std::make_unique<PlayControls>(host_->runtime());
  resized();
  attachSound();
  pacer_.reset();
  updatePause();
}

bool WindowSession::watch(const std::vector<std::uint8_t>& record, AfterWatching then) {
  std::unique_ptr<replay::RunShow> next = replay::RunShow::of(record, err_);
  if (!next) return false;
  // The run shown before, if any, goes with the host that plays it.
  // The player's launch, for the game to go on with afterwards.
  if (!show_) playerLaunch_ = host_->launchState();
  std::unique_ptr<replay::RunShow> shown = std::exchange(show_, std::move(next));
  swapHost(show_->hostOptions());
  shown.reset();
  afterWatching_ = then;
  endSaid_ = false;
  show_->begin(*host_);
  return true;
}

int WindowSession::watchFor(double elapsed) {
  if (paused_) return 0;
  const int due = pacer_.due(elapsed);
  for (int i = 0; i < due; ++i) {
    const bool goesOn = show_->frame(*host_);
    if (show_->ended() && !endSaid_) sayEnd();
    if (!goesOn) {
      stopWatching();
      break;
    }
  }
  return due;
}

void WindowSession::sayEnd() {
  endSaid_ = true;
  if (afterWatching_ != AfterWatching::Close) return;
  // --replay's answer: where the run ended, and a status that says whether the record holds.
  const auto& ended = *show_->ended();
  const auto* mismatch = std::get_if<replay::ReplayError>(&ended);
  out_ << replay::outcomeJson(mismatch ? *mismatch->replayed : std::get<replay::ReplayOutcome>(ended)) << "\n"
       << std::flush;
  if (mismatch) replayStatus_ = 1;
}

void WindowSession::stopWatching() {
  if (afterWatching_ == AfterWatching::Close) {
    closed_ = true;
    return;
  }
  HostOptions options;
  if (!openPlayerSave(args_, options, err_)) {
    closed_ = true;
    return;
  }
  fillPlayerOptions(args_, *window_, out_, err_, options);
  std::unique_ptr<replay::RunShow> shown = std::move(show_);
  swapHost(std::move(options));
  shown.reset();
  // The player's launch goes on where the player asked for the run, as after a restart: at the
  // main menu.
  playerLaunch_.isRestart = true;
  host_->goOnWith(playerLaunch_);
}

void WindowSession::resized() {
  window_->refreshSize();
  // A move to a screen of another density changes the ceiling at once.
  if (renderer_) fitSceneScale();
  feed_->setWindowSize(window_->width(), window_->height(), window_->pixelWidth(), window_->pixelHeight());
  // A recorded run plays on the screen it was played on (its touches were aimed there).
  if (show_) return;
  host_->runtime().service<controls::Ui>().setScreenSize(static_cast<float>(window_->pixelWidth()),
                                                        static_cast<float>(window_->pixelHeight()));
}

void WindowSession::showFrame() {
  draw();
  window_->present();
  auto now = std::chrono::steady_clock::now();
  chooseSceneScale(lastShown_ ? std::chrono::duration<float>(now - *lastShown_).count() : 0);
  lastShown_ = now;
}

void WindowSession::fitSceneScale() {
  // Screens denser than is worth filling are filled at the capped density.
  float pixelRatio = static_cast<float>(window_->pixelWidth()) / static_cast<float>(std::max(window_->width(), 1));
  scalePolicy_.highest = render::scaleCeiling(pixelRatio);
  // A display slower than 60 Hz cannot show more frames than it refreshes: its own period is
  // the budget there.
  int hz = window_->refreshRate();
  scalePolicy_.budget = hz > 0 && hz < 60 ? 1.0f / static_cast<float>(hz) : render::ScalePolicy{}.budget;
  if (fixedScale_ > 0)
    renderer_->setSceneScale(std::min(fixedScale_, scalePolicy_.highest));
  else
    chooseSceneScale(0);
}

void WindowSession::chooseSceneScale(float frameSeconds) {
  if (fixedScale_ > 0) return;
  sceneScale_ = render::nextScale(sceneScale_, frameSeconds, scalePolicy_);
  renderer_->setSceneScale(sceneScale_.scale);
}

void WindowSession::draw() {
  // A recorded run plays on the screen it was played on; the window draws it at its own size, and
  // gives the run its screen back before the next frame plays.
  auto& ui = host_->runtime().service<controls::Ui>();
  const engine::Vec2 played = ui.screenSize();
  const controls::SafeInsets insets = ui.safeInsets();
  if (show_) {
    ui.setScreenSize(static_cast<float>(window_->pixelWidth()), static_cast<float>(window_->pixelHeight()));
    ui.setSafeInsets({});
  }
  renderer_->draw(host_->runtime(), window_->pixelWidth(), window_->pixelHeight(), &host_->adScreen(),
                  show_ ? replay::RunShow::kCaption : std::string_view{});
  if (show_) {
    ui.setScreenSize(played.x, played.y);
    ui.setSafeInsets(insets);
  }
}

bool WindowSession::clickAdCard(float x, float y) {
  return render::gl::releaseOnAdCard(host_->adScreen(), x, y, static_cast<float>(window_->pixelWidth()),
                                      static_cast<float>(window_->pixelHeight()));
}

void WindowSession::pumpEvents(bool feedGame) {
  watchAdScreen();
  feedGame_ = feedGame;
  window_->pollEvents(*this, *feed_);
}

void WindowSession::updatePause() {
  bool paused = away_ || unfocused_ || menuOpen_;
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    // Fingers held as the game stops would never be lifted for it.
    feed_->cancelAll();
    playControls_->releaseAll();
  }
  // Real time that passed while paused is not played afterwards.
  pacer_.reset();
  // A shown run is none of the player's game: it only stands still.
  if (!show_) host_->applicationPause(paused);
}

void WindowSession::openPauseMenu(bool open) {
  if (!pauseMenu_.root) {
    host_->start();
    pauseMenu_ = scene::buildPauseMenu(host_->runtime(), {.resume = [this] { openPauseMenu(false); },
                                                         .quieter = [this] { changeVolume(-kVolumeStep); },
                                                         .louder = [this] { changeVolume(kVolumeStep); },
                                                         .quit = [this] { closed_ = true; }});
  }
  menuOpen_ = open;
  pauseMenu_.root->setActive(open);
  showVolume();
  updatePause();
}

void WindowSession::changeVolume(int percent) {
  sound_setting::SetVolume(host_->runtime(), sound_setting::Volume() + percent);
  // The game stands still, so nothing else would save it before the next run ends.
  PlayerPrefs::Save();
  showVolume();
}

void WindowSession::showVolume() {
  pauseMenu_.volume->text = "Volume " + std::to_string(sound_setting::Volume()) + " %";
}

bool WindowSession::watchAdScreen() {
  bool adShowing = host_->adScreen().busy();
  // A finger held when the ad came up would never be lifted for the game: it is taken away.
  if (adShowing && !adWasShowing_) feed_->cancelAll();
  adWasShowing_ = adShowing;
  return adShowing;
}

void WindowSession::openSound() {
  std::string error;
  if (!sound_->openDevice(error)) err_ << "skyfling: " << error << "; playing without sound\n";
  sound_ = nullptr;
}

void WindowSession::quit() { closed_ = true; }

void WindowSession::focused(bool has) {
  unfocused_ = !has;
  updatePause();
}

void WindowSession::backgrounded(bool away) {
  away_ = away;
  updatePause();
}

void WindowSession::key(render::sdl::Key key, bool down) {
  using render::sdl::Key;
  switch (key) {
    case Key::Escape:
      if (show_)
        stopWatching();
      else
        openPauseMenu(!menuOpen_);
      break;
    case Key::Fullscreen:
      window_->setFullscreen(!window_->fullscreen());
      break;
    case Key::Screenshot: {
      std::string error, path = newScreenshotPath(screenshotFolder(), std::time(nullptr));
      if (path.empty())
        err_ << "skyfling: no folder to keep screenshots in (" << screenshotFolder() << ")\n";
      else if (screenshot(path, error))
        err_ << "skyfling: wrote " << path << "\n";
      else
        err_ << "skyfling: " << error << "\n";
      break;
    }
    case Key::Throw: playControls_->setKey(PlayKey::Throw, down); break;
    case Key::SteerLeft: playControls_->setKey(PlayKey::SteerLeft, down); break;
    case Key::SteerRight: playControls_->setKey(PlayKey::SteerRight, down); break;
    case Key::Dive: playControls_->setKey(PlayKey::Dive, down); break;
  }
}

void WindowSession::stick(float x, float y) { playControls_->setStick(x, y); }

// The pause menu's buttons are clicked through the controls' own routing, driven from here
// while the game's frames stand still.
bool WindowSession::pointerPressed(float x, float y) {
  if (show_) return true;  // a recorded run takes no input; its end is the release's
  if (!menuOpen_) return false;
  host_->runtime().service<controls::Ui>().pointerDown({x, y}, kMenuPointer);
  return true;
}

// While an ad shows, every release is the ad card's, on its button or not.
bool WindowSession::pointerReleased(float x, float y) {
  if (show_) {
    stopWatching();
    return true;
  }
  if (menuOpen_) {
    host_->runtime().service<controls::Ui>().pointerUp({x, y}, kMenuPointer);
    return true;
  }
  return clickAdCard(x, y);
}

bool WindowSession::feedsGame() { return !watchAdScreen() && feedGame_ && !menuOpen_ && !show_; }

void WindowSession::play() {
  host_->start();
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  while (!closed_) {
    pumpEvents(true);
    Clock::time_point now = Clock::now();
    int ran = playFor(std::chrono::duration<double>(now - last).count());
    last = now;
    // A minimised window shows nothing: it waits for the player instead of drawing.
    if (away_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    showFrame();
    if (sound_) openSound();
    // Without a display refresh to wait for, a short rest keeps the loop from spinning.
    if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int WindowSession::playFor(double elapsed) {
  if (show_) return watchFor(elapsed);
  host_->start();
  if (paused_) return 0;
  int due = pacer_.due(elapsed);
  for (int i = 0; i < due; ++i) {
    playControls_->beforeFrame();
    host_->frames(1);
  }
  // The game asked to be shown a recorded run (the main menu's "Watch your best").
  if (std::optional<std::vector<std::uint8_t>> asked = host_->takeWatchRequest()) watch(*asked, AfterWatching::Play);
  return due;
}

int WindowSession::runScript(std::istream& script) {
  auto& presenter = host_->runtime().service<FramePresenter>();
  presenter.setPresent([this] {
    pumpEvents(false);
    showFrame();
  });
  std::string line;
  int status = 0;
  while (!closed_ && readScriptLine(script, line)) {
    nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
    if (command.is_object() && command.size() == 1 && command.contains("screenshot") && command["screenshot"].is_string()) {
      host_->runLine("");  // keeps the host's line numbers in step with the file
      std::string path = command["screenshot"].get<std::string>(), error;
      if (!screenshot(path, error)) {
        err_ << "skyfling: script line " << host_->lineNumber() << ": " << error << "\n";
        status = 2;
        break;
      }
      out_ << nlohmann::json{{"screenshot", path}}.dump() << "\n" << std::flush;
      continue;
    }
    if (!host_->runLine(line)) {
      status = 2;
      break;
    }
  }
  presenter.setPresent({});
  return status == 0 && !closed_ ? host_->endOfScript(script) : status;
}

void WindowSession::frames(int n) {
  host_->start();
  auto& presenter = host_->runtime().service<FramePresenter>();
  presenter.setPresent([this] {
    pumpEvents(false);
    showFrame();
  });
  for (int i = 0; i < n && !closed_; ++i) {
    if (!show_)
      host_->frames(1);
    else if (!show_->frame(*host_))
      break;
  }
  presenter.setPresent({});
}

bool WindowSession::screenshot(const std::string& path, std::string& error) {
  draw();
  renderer_->readPixels(window_->pixelWidth(), window_->pixelHeight(), pixels_);
  window_->present();
  bool written = render::writePng(path, window_->pixelWidth(), window_->pixelHeight(), pixels_, error);
  // Writing the picture took time no frame of the game took.
  lastShown_.reset();
  return written;
}

}  // namespace app
