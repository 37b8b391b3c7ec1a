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

namespace input {
class SdlInput;
}

namespace render::sdl {

// The keys the app acts on itself.
enum class Key { Escape, Screenshot };

// What the app hears from the window, one call per event it cares about.
struct WindowEvents {
  virtual ~WindowEvents() = default;
  // The window was closed.
  virtual void quit() = 0;
  // The window's size changed; the sizes are not re-read yet.
  virtual void resized() = 0;
  // Another window took the keyboard and mouse (fingers held are lost).
  virtual void focusLost() = 0;
  // The app went to the background (minimised, or the system's home) or came back.
  virtual void backgrounded(bool away) = 0;
  // A key the app acts on was pressed.
  virtual void key(Key key) = 0;
  // A mouse button or finger was lifted at (x, y) in window pixels, y up; true when the app
  // took it (an ad card's button), so the game does not get it.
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

  // Takes every waiting event: the app's own go to `handler`, the remaining mouse and touch
  // events to `feed` while the handler says the game is fed.
  void pollEvents(WindowEvents& handler, input::SdlInput& feed);

  // Shows the frame drawn since the last present.
  void present();

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// A screen size that fits `usable` points with room for the title bar: 9:16 portrait, the
// largest that leaves a tenth of the height free. Pure arithmetic, for the default window.
struct Size {
  int width = 0;
  int height = 0;
};
Size portraitFit(Size usable);

}  // namespace render::sdl
