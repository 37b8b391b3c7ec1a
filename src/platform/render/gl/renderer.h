#pragma once
// Draws a runtime's scene with OpenGL ES 3.0: the main camera's view of every mesh, trail, line
// and particle effect in the render world (fog, ambient and one sun), at the scene scale's share
// of the screen's resolution and stretched over it; then the screen controls letterboxed in
// their reference canvas, always at the full resolution; then the full-screen ad card while an
// ad covers the screen, or a caption of the program's own along the foot of the screen. Needs a GL ES 3.0 / WebGL 2 context current (the window back end makes it so) for its
// whole life.
//
//   std::string error;
//   auto renderer = render::gl::Renderer::create(error);
//   renderer->draw(rt, window->pixelWidth(), window->pixelHeight(), &adScreen);
//   window->present();
//
// A frame allocates nothing in the steady state: buffers (the list of screen controls
// included) grow to the scene's size and are reused.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}
namespace services {
class AdScreen;
}

namespace render::gl {

// What the last draw did, for tests and benchmarks.
struct FrameStats {
  int meshesDrawn = 0;
  int meshesCulled = 0;    // behind the camera, outside the view, beyond the far plane or the fog
  int transparentDrawn = 0;
  int trailsDrawn = 0;
  int particlesDrawn = 0;
  int shadowsDrawn = 0;
  int controlsDrawn = 0;
  int glyphsDrawn = 0;
  bool adCardShown = false;
  bool captionShown = false;
  int sceneWidth = 0;  // the pixels the 3D scene was drawn into
  int sceneHeight = 0;
};

class Renderer {
 public:
  // Compiles the programs, builds the unit shapes and rasterises the font. Null with `error` set
  // when the font is missing or the GL driver refuses a program. The game's props and pictures
  // come from the drawn runtime's MeshLibrary and SpriteLibrary: a prop is built the first time
  // a renderer names it, the pictures are painted on the first draw and whenever the library
  // changes.
  static std::unique_ptr<Renderer> create(std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame into the current framebuffer of width × height pixels. `ads` may be null
  // (no ad network); while it shows an ad the card is drawn over the frozen game. A `caption`
  // is one line that is no part of the game's screens (a shown replay's "Replay · tap to end"),
  // drawn on a dark pill at the foot of the screen, over them.
  void draw(engine::Runtime& rt, int width, int height, const services::AdScreen* ads = nullptr,
            std::string_view caption = {});
  const FrameStats& stats() const;

  // The share of the screen's resolution, each way, that the 3D scene is drawn at from the next
  // frame on: 1 (the default) draws it straight onto the screen; less draws it into a smaller
  // picture stretched over the screen, which costs a fraction of the fill. Kept within (0, 1].
  void setSceneScale(float scale);
  float sceneScale() const;

  // The framebuffer's pixels as RGBA rows, top row first (as images are stored).
  void readPixels(int width, int height, std::vector<std::uint8_t>& rgba) const;

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace render::gl
