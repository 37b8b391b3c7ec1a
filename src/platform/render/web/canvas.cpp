/*
 * Sizes the page's canvas and owns the WebGL 2 context that draws into it. Opening measures the
 * element, chooses the context's attributes from that size, makes the context current and then
 * does a first refresh, so the caller receives a canvas whose buffer is already sized. Later
 * refreshes measure again but touch the buffer and the insets only when the pixel size differs.
 * Both paths take their size from the same capped calculation.
 */
#include "platform/render/web/canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace render::web {
namespace {

// The safe-area insets at the top and bottom, in CSS pixels, read off a hidden element padded
// by them (a browser without env() drops the padding, which reads as 0).
EM_JS(void, skyfling_safe_area, (double* top, double* bottom), {
  HEAPF64[top >> 3] = 0;
  HEAPF64[bottom >> 3] = 0;
  if (typeof document === "undefined" || !document.body) return;
  var probe = document.getElementById("skyfling-safe-area");
  if (!probe) {
    probe = document.createElement("div");
    // Later calls find the element by this id, so the page gets one probe however often the size
    // changes.
    probe.id = "skyfling-safe-area";
    probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
                          "padding-top:env(safe-area-inset-top,0px);padding-bottom:env(safe-area-inset-bottom,0px)";
    document.body.appendChild(probe);
  }
  var style = getComputedStyle(probe);
  HEAPF64[top >> 3] = parseFloat(style.paddingTop) || 0;
  HEAPF64[bottom >> 3] = parseFloat(style.paddingBottom) || 0;
});

}  // namespace

PixelSize drawnSize(double cssWidth, double cssHeight, double devicePixelRatio) {
  // A ratio that is NaN or infinite counts as 1, since clamping would let NaN through.
  double ratio = std::clamp(std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0, 0.25, static_cast<double>(kMaxPixelRatio));
  // Pixels grow with the square of the ratio, hence the root: 390 × 844 is 329,160 CSS pixels, so
  // any ratio above about 1.743 drops to that and gives 680 × 1471.
  if (const double area = cssWidth * cssHeight; std::isfinite(area) && area * ratio * ratio > kMaxCanvasPixels)
    ratio = std::max(0.25, std::sqrt(kMaxCanvasPixels / area));
  auto side = [ratio](double css) {
    // An element without a size still gets one pixel, and the upper bound keeps the cast within
    // int.
    double px = std::isfinite(css) ? std::round(css * ratio) : 1.0;
    return static_cast<int>(std::clamp(px, 1.0, 16384.0));
  };
  return {side(cssWidth), side(cssHeight)};
}

std::unique_ptr<Canvas> Canvas::open(const char* target, std::string& error) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(target, &cssWidth, &cssHeight);
  const PixelSize size = drawnSize(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.antialias = static_cast<double>(size.width) * size.height <= kMultisampledUpTo ? EM_TRUE : EM_FALSE;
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
  // The stored size starts at 0 × 0 and a drawn side is at least 1, so a successful measurement
  // here always sizes the buffer and reads the insets.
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
  // The CSS size is stored before this test because it can change while the rounded pixel size
  // stays the same.
  if (size.width == pixelWidth_ && size.height == pixelHeight_) return false;
  pixelWidth_ = size.width;
  pixelHeight_ = size.height;
  emscripten_set_canvas_element_size(target_.c_str(), pixelWidth_, pixelHeight_);
  // A turn of the phone moves the notch: the insets are read again with the size.
  double top = 0, bottom = 0;
  skyfling_safe_area(&top, &bottom);
  // Taken from the buffer's real height, as the caps may hold it below the device's ratio: 1471 /
  // 844 turns an inset of 47 into about 82.
  const double pixelsPerCss = h > 0 ? pixelHeight_ / h : 1;
  insetTop_ = static_cast<float>(top * pixelsPerCss);
  insetBottom_ = static_cast<float>(bottom * pixelsPerCss);
  return true;
}

}  // namespace render::web
