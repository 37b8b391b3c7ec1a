#pragma once
// The game's window: an SDL window with an OpenGL ES 3.0 context made current on it (the same
// API WebGL 2 offers, so the renderer serves both). The window shows frames and sorts its
// events: what the app decides on goes to a WindowEvents handler, touches go to the input feed.
//
//   std::string error;
//   auto window = render::sdl::Window::open({.title = "Skyfling"}, error);
//   if (!window) { /* error says why: no display, no GL ES 3 */ }
//   window->pollEvents(handler, feed); ... draw ...; window->present();

#include <memory>
#include <string>
#include <string_view>

namespace input {
class SdlInput;
}

namespace render::sdl {

// The keys the app acts on itself. A gamepad's buttons come as the keys they stand for: A throws
// as Space does, B dives as Down does, the pad's arrows steer as the arrow keys do.
enum class Key {
  Escape,      // Esc
  Screenshot,  // F12
  Fullscreen,  // F11, Alt+Enter
  Throw,       // Space; a gamepad's A
  SteerLeft,   // Left, A; the pad's left
  SteerRight,  // Right, D; the pad's right
  Dive,        // Down, S; a gamepad's B and the pad's down
};

// What the app hears from the window, one call per event it cares about.
struct WindowEvents {
  virtual ~WindowEvents() = default;
  // The window was closed.
  virtual void quit() = 0;
  // The window's size changed; the sizes are not re-read yet.
  virtual void resized() = 0;
  // The window lost the keyboard and mouse to another window (fingers held are lost), or got
  // them back.
  virtual void focused(bool has) = 0;
  // The app went to the background (minimised, or the system's home) or came back.
  virtual void backgrounded(bool away) = 0;
  // A key the app acts on went down or (the play keys only) up; a held key's repeats are not
  // passed on.
  virtual void key(Key key, bool down) = 0;
  // A gamepad's left stick moved: x from -1 (left) to 1, y from -1 (up) to 1, dead zone removed.
  virtual void stick(float x, float y) = 0;
  // A mouse button or finger went down, or was lifted, at (x, y) in window pixels, y up; true when
  // the app took it (a menu of its own, an ad card's button), so the game does not get it.
  virtual bool pointerPressed(float x, float y) = 0;
  virtual bool pointerReleased(float x, float y) = 0;
  // Whether touches go to the game now; asked once per event, before anything else.
  virtual bool feedsGame() = 0;
};

struct WindowOptions {
  std::string title = "Skyfling";
  // The desktop's id of the program (its desktop entry's name, without ".desktop"): the window
  // says it as its class, so the desktop shows the entry's name and icon for it. Empty: SDL's own.
  std::string appId;
  // Size in screen points; 0 × 0 picks a portrait window (9:16) that fits the screen.
  int width = 0;
  int height = 0;
  // Waits for the display's refresh on present (smooth play); off for scripted runs.
  bool vsync = true;
};

class Window {
 public:
  // Opens the window and its context. Null with `error` set when there is no display (the
  // message says so in one line), or when the system offers no OpenGL ES 3.0.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size in screen points (what mouse events report) and in pixels (what is drawn); they differ
  // on high-density screens.
  int width() const;
  int height() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Re-reads the sizes after the window was resized.
  void refreshSize();
  // How many times a second the window's display shows a frame; 0 when the system does not say.
  int refreshRate() const;
  // Full screen at the desktop's own resolution, or back to the window it was.
  void setFullscreen(bool on);
  bool fullscreen() const;

  // Takes every waiting event: the app's own go to `handler`, the remaining mouse and touch
  // events to `feed` while the handler says the game is fed. Gamepads are opened as they are
  // plugged in (or found at the start).
  void pollEvents(WindowEvents& handler, input::SdlInput& feed);

  // Shows the frame drawn since the last present.
  void present();

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  // A mouse position in points (y down) as window pixels (y up).
  float pointX(int x) const;
  float pointY(int y) const;
  std::unique_ptr<Impl> impl_;
};

// A screen size that fits `usable` points with room for the title bar: 9:16 portrait, the
// largest that leaves a tenth of the height free. Pure arithmetic, for the default window.
struct Size {
  int width = 0;
  int height = 0;
};
Size portraitFit(Size usable);

// Whether a GL renderer's name is one of the drivers that draw on the CPU (Mesa's llvmpipe and
// softpipe, its classic software rasteriser, SwiftShader).
bool isSoftwareRenderer(std::string_view renderer);

}  // namespace render::sdl
