#include "platform/render/sdl/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/sdl/sdl_input.h"

namespace render::sdl {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
  std::vector<SDL_GameController*> gamepads;
  float stickX = 0, stickY = 0;

  ~Impl() {
    for (SDL_GameController* pad : gamepads) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last part of SDL in use takes SDL's own state (its desktop bus link) with it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
};

namespace {

// SDL falls back to drawing into memory when it finds no display; a player would see nothing,
// so that counts as no display unless someone asked for it on purpose.
bool isHeadlessDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// The attributes apply to windows and contexts created afterwards, so each try must set them
// before SDL_CreateWindow.
void askForContext(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// A stick at rest reads a little off centre: within this share of its travel it counts as centred.
constexpr float kStickDeadZone = 0.25f;

float stickValue(Sint16 raw) {
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::abs(v) < kStickDeadZone) return 0;
  // The rest of the travel spans the whole range, so a light push steers lightly.
  return (v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone);
}

std::optional<Key> keyOf(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_F12: return Key::Screenshot;
    case SDLK_F11: return Key::Fullscreen;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (k.mod & KMOD_ALT) return Key::Fullscreen;
      return std::nullopt;
    case SDLK_SPACE: return Key::Throw;
    case SDLK_LEFT:
    case SDLK_a: return Key::SteerLeft;
    case SDLK_RIGHT:
    case SDLK_d: return Key::SteerRight;
    case SDLK_DOWN:
    case SDLK_s: return Key::Dive;
    default: return std::nullopt;
  }
}

std::optional<Key> keyOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Throw;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Dive;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::SteerLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::SteerRight;
    case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
    default: return std::nullopt;
  }
}

// The keys that play the game are heard going up too; the others only going down.
bool isPlayKey(Key key) {
  return key == Key::Throw || key == Key::SteerLeft || key == Key::SteerRight || key == Key::Dive;
}

// The name of the renderer behind the current context, as the driver gives it. Looked up through
// SDL: the window leaves linking the GL library to the code that draws.
std::string rendererName() {
  auto getString = reinterpret_cast<PFNGLGETSTRINGPROC>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool isSoftwareRenderer(std::string_view renderer) {
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
    if (renderer.find(software) != std::string_view::npos) return true;
  return false;
}

// Starts from nine tenths of the height and switches to nine tenths of the width when that comes
// out too wide. A 500 by 1280 area gives 1152 high and 648 wide, over 500, so the result is 450 by
// 800. The floors of 1 keep a tiny or empty area from yielding a zero size.
Size portraitFit(Size usable) {
  int height = std::max(1, usable.height * 9 / 10);
  int width = height * 9 / 16;
  if (width > usable.width) {
    width = std::max(1, usable.width * 9 / 10);
    height = width * 16 / 9;
  }
  return {std::max(width, 1), std::max(height, 1)};
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // SDL reads the class once, as the display opens; one the user set stays.
  if (!options.appId.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
  }
  // Named so in the system's list of what plays sound, too.
  SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + "); --headless runs the game without one";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!asked && driver && isHeadlessDriver(driver)) {
    error = "no display to open a window on; --headless runs the game without one";
    return nullptr;
  }

  int width = options.width, height = options.height;
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    Size fit = portraitFit({usable.w, usable.h});
    width = fit.width;
    height = fit.height;
  }
  // Hidden until its context is settled, so that a second try shows no window coming and going.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  auto tryContext = [&](int samples) {
    askForContext(samples);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
    if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context) return true;
    if (impl->window) SDL_DestroyWindow(impl->window);
    impl->window = nullptr;
    return false;
  };
  // Smoothed edges where the system offers them; plain ones otherwise, and on a renderer that
  // draws on the CPU, where four samples a pixel nearly halve the frame rate.
  bool multisampled = tryContext(4);
  if (multisampled && isSoftwareRenderer(rendererName())) {
    SDL_GL_DeleteContext(impl->context);
    SDL_DestroyWindow(impl->window);
    impl->context = nullptr;
    impl->window = nullptr;
    multisampled = false;
  }
  if (!multisampled && !tryContext(0)) {
    error = std::string("cannot open an OpenGL ES 3.0 window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_ShowWindow(impl->window);
  // Gamepads are a bonus: without the subsystem the game plays on without them.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_GL_MakeCurrent(impl->window, impl->context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  std::unique_ptr<Window> window(new Window(std::move(impl)));
  window->refreshSize();
  return window;
}

int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }
int Window::pixelWidth() const { return impl_->pixelWidth; }
int Window::pixelHeight() const { return impl_->pixelHeight; }

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void Window::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::refreshSize() {
  SDL_GetWindowSize(impl_->window, &impl_->width, &impl_->height);
  SDL_GL_GetDrawableSize(impl_->window, &impl_->pixelWidth, &impl_->pixelHeight);
}

float Window::pointX(int x) const {
  return static_cast<float>(x) * static_cast<float>(impl_->pixelWidth) / static_cast<float>(std::max(impl_->width, 1));
}

float Window::pointY(int y) const {
  float sy = static_cast<float>(impl_->pixelHeight) / static_cast<float>(std::max(impl_->height, 1));
  return static_cast<float>(impl_->pixelHeight) - static_cast<float>(y) * sy;
}

void Window::pollEvents(WindowEvents& handler, input::SdlInput& feed) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    bool feedsGame = handler.feedsGame();
    switch (e.type) {
      case SDL_QUIT:
        handler.quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) handler.resized();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) handler.focused(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) handler.focused(true);
        // Minimised is the desktop's "in the background", as a phone's home button is.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) handler.backgrounded(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) handler.backgrounded(false);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        handler.backgrounded(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        handler.backgrounded(false);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // A text field takes its editing keys first, and typing in it plays nothing.
        if (down && feedsGame && feed.handle(e)) break;
        std::optional<Key> key = keyOf(e.key.keysym);
        if (!key || e.key.repeat || (isPlayKey(*key) && feed.typing()) || (!down && !isPlayKey(*key))) break;
        handler.key(*key, down);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) impl_->gamepads.push_back(pad);
        break;
      case SDL_CONTROLLERDEVICEREMOVED: {
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
        auto& pads = impl_->gamepads;
        if (auto at = std::find(pads.begin(), pads.end(), gone); at != pads.end()) {
          SDL_GameControllerClose(gone);
          pads.erase(at);
        }
        impl_->stickX = impl_->stickY = 0;
        handler.stick(0, 0);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        std::optional<Key> key = keyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (key && (down || isPlayKey(*key))) handler.key(*key, down);
        break;
      }
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? impl_->stickX : impl_->stickY) = stickValue(e.caxis.value);
        handler.stick(impl_->stickX, impl_->stickY);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && handler.pointerPressed(pointX(e.button.x), pointY(e.button.y))) break;
        if (feedsGame) feed.handle(e);
        break;
      case SDL_FINGERDOWN:
        if (handler.pointerPressed(e.tfinger.x * static_cast<float>(impl_->pixelWidth),
                                   (1 - e.tfinger.y) * static_cast<float>(impl_->pixelHeight)))
          break;
        if (feedsGame) feed.handle(e);
        break;
      case SDL_MOUSEBUTTONUP: {
        // A touch screen's copy of a finger as a mouse would be a second release.
        if (e.button.which != SDL_TOUCH_MOUSEID && handler.pointerReleased(pointX(e.button.x), pointY(e.button.y)))
          break;
        if (feedsGame) feed.handle(e);
        break;
      }
      case SDL_FINGERUP:
        if (handler.pointerReleased(e.tfinger.x * static_cast<float>(impl_->pixelWidth),
                                    (1 - e.tfinger.y) * static_cast<float>(impl_->pixelHeight)))
          break;
        if (feedsGame) feed.handle(e);
        break;
      default:
        if (feedsGame) feed.handle(e);
        break;
    }
  }
}

void Window::present() { SDL_GL_SwapWindow(impl_->window); }

}  // namespace render::sdl
