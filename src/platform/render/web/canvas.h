#pragma once
// The web page's drawing surface: a WebGL 2 context (the same API as GL ES 3.0, so the GL
// renderer serves it unchanged) on the page's canvas element. The canvas is drawn at its CSS size
// times the device pixel ratio, capped at kMaxPixelRatio. The page covers the whole screen (its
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

// The drawn size of a canvas of this CSS size on a screen of this pixel ratio: the ratio capped
// at kMaxPixelRatio, at least one pixel each way.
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
