#pragma once
// The web page's drawing surface: a WebGL 2 context (the same API as GL ES 3.0, so the GL
// renderer serves it unchanged) on the page's canvas element. The canvas is drawn at its CSS size
// times the device pixel ratio, capped at kMaxPixelRatio and at kMaxCanvasPixels in all. The
// page covers the whole screen (its
// viewport fits the cover), so the canvas also reads what the phone keeps for itself at the top
// and bottom (the notch, the home indicator): the browser's safe-area insets.
//
//   std::string error;
//   auto canvas = render::web::Canvas::open("#canvas", error);
//   if (!canvas) { /* no WebGL 2: error says so */ }
//   canvas->refreshSize();    // each frame: follows rotation and resizing
//   renderer->draw(rt, canvas->pixelWidth(), canvas->pixelHeight());

#include <memory>
#include <string>

#include "platform/render/resolution_scale.h"

namespace render::web {

// A million pixels: every frame fills the whole canvas at least twice (the stretched 3D picture,
// the screens) and the browser copies it once more onto the page, so in software rendering a
// tablet's 3 million pixels at 2 per point cost more than the 3D scene itself, and a tall phone's
// 1.3 million a third more than this. The screens' text is still drawn at 1.74 pixels per point
// on a 390 × 844 phone, at 1.13 on a 768 × 1024 tablet (where its letters are big).
inline constexpr double kMaxCanvasPixels = 1.0e6;

// Multisampling smooths the 3D scene's edges where it is drawn straight onto the canvas, but in
// software rendering it multiplies the fill of every pass over the whole canvas and adds a
// resolve. A canvas of more than 1.5 pixels per point on a phone has edges too fine to need it,
// and its scene is mostly drawn scaled into a picture of its own, which multisampling never
// reaches: such a canvas is not multisampled.
inline constexpr double kMultisampledUpTo = 0.5e6;

// The drawn size of a canvas of this CSS size on a screen of this pixel ratio: the ratio capped
// at kMaxPixelRatio and lowered further to keep within kMaxCanvasPixels, at least one pixel each
// way.
struct PixelSize {
  int width;
  int height;
};
PixelSize drawnSize(double cssWidth, double cssHeight, double devicePixelRatio);

class Canvas {
 public:
  // Makes a WebGL 2 context current on the element (a CSS selector). Null with `error` set when
  // the element is missing or the browser offers no WebGL 2.
  static std::unique_ptr<Canvas> open(const char* target, std::string& error);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Reads the element's CSS size and the screen's pixel ratio and resizes the drawing buffer
  // when they changed; true when it did.
  bool refreshSize();
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  double cssWidth() const { return cssWidth_; }
  double cssHeight() const { return cssHeight_; }
  // The safe-area insets along the top and bottom in drawing-buffer pixels, as of the last
  // resize (0 where the browser has none).
  float insetTop() const { return insetTop_; }
  float insetBottom() const { return insetBottom_; }

 private:
  Canvas(const char* target, int context) : target_(target), context_(context) {}
  std::string target_;
  int context_;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  double cssWidth_ = 0, cssHeight_ = 0;
  float insetTop_ = 0, insetBottom_ = 0;
};

}  // namespace render::web
