#pragma once
// The game's window: an SDL window with an OpenGL ES 3.0 context made current on it (the same
// API WebGL 2 offers, so the renderer serves both). The window only shows frames; the app polls
// events and feeds input itself.
//
//   std::string error;
//   auto window = render::gl::Window::open({.title = "Skyfling"}, error);
//   if (!window) { /* error says why: no display, no GL ES 3 */ }
//   ... draw ...; window->present();

#include <memory>
#include <string>

namespace render::gl {

struct WindowOptions {
  std::string title = "Skyfling";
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

}  // namespace render::gl
