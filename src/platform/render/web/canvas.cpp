#include "platform/render/web/canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace render::web {

PixelSize drawnSize(double cssWidth, double cssHeight, double devicePixelRatio) {
  double ratio = std::clamp(std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0, 0.25, static_cast<double>(kMaxPixelRatio));
  auto side = [ratio](double css) {
    double px = std::isfinite(css) ? std::round(css * ratio) : 1.0;
    return static_cast<int>(std::clamp(px, 1.0, 16384.0));
  };
  return {side(cssWidth), side(cssHeight)};
}

std::unique_ptr<Canvas> Canvas::open(const char* target, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_TRUE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  // The page shows each frame as it is drawn; keeping the buffer would cost a copy per frame.
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(target, &attributes);
  if (context <= 0) {
    error = "this browser offers no WebGL 2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<Canvas> canvas(new Canvas(target, static_cast<int>(context)));
  canvas->refreshSize();
  return canvas;
}

Canvas::~Canvas() { emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_)); }

bool Canvas::refreshSize() {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size(target_.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  PixelSize size = drawnSize(w, h, emscripten_get_device_pixel_ratio());
  cssWidth_ = w;
  cssHeight_ = h;
  if (size.width == pixelWidth_ && size.height == pixelHeight_) return false;
  pixelWidth_ = size.width;
  pixelHeight_ = size.height;
  emscripten_set_canvas_element_size(target_.c_str(), pixelWidth_, pixelHeight_);
  return true;
}

}  // namespace render::web
