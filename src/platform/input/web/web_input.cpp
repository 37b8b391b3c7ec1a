/*
 * Browser callbacks carry the WebInput as their user pointer and land in handleTouch or
 * handleMouse, which convert the position to canvas pixels, ask the gate, and queue a touch on the
 * Input service. The held fingers and the mouse flag decide what counts: a move or lift is
 * reported only for a press that was reported before. cancelAll empties both, so a finger still
 * down afterwards stays silent until it is pressed again. Positions are right only once
 * setCanvasSize has given the scale.
 */
#include "platform/input/web/web_input.h"

#include <emscripten/html5.h>

#include <algorithm>

namespace input {
namespace {

constexpr int kMouseFinger = 0;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  static_cast<WebInput*>(self)->handleTouch(type, *e);
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  static_cast<WebInput*>(self)->handleMouse(type, *e);
  return EM_TRUE;
}

}  // namespace

// A null callback unhooks the event. The list mirrors listen(), since a callback left behind would
// call into a destroyed object.
WebInput::~WebInput() {
  if (!target_) return;
  emscripten_set_touchstart_callback(target_, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(target_, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(target_, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(target_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(target_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

bool WebInput::listen(const char* target) {
  // Stored before hooking up, so the destructor also unhooks a listen() that failed halfway. Only
  // the pointer is kept: the string must outlive this object.
  target_ = target;
  bool ok = emscripten_set_touchstart_callback(target, this, EM_TRUE, onTouch) == EMSCRIPTEN_RESULT_SUCCESS;
  ok = ok && emscripten_set_touchmove_callback(target, this, EM_TRUE, onTouch) == EMSCRIPTEN_RESULT_SUCCESS;
  ok = ok && emscripten_set_touchend_callback(target, this, EM_TRUE, onTouch) == EMSCRIPTEN_RESULT_SUCCESS;
  ok = ok && emscripten_set_touchcancel_callback(target, this, EM_TRUE, onTouch) == EMSCRIPTEN_RESULT_SUCCESS;
  ok = ok && emscripten_set_mousedown_callback(target, this, EM_TRUE, onMouse) == EMSCRIPTEN_RESULT_SUCCESS;
  // A drag that leaves the canvas still moves and lifts the finger.
  ok = ok && emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse) ==
                 EMSCRIPTEN_RESULT_SUCCESS;
  ok = ok && emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse) ==
                 EMSCRIPTEN_RESULT_SUCCESS;
  return ok;
}

void WebInput::setCanvasSize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
  // Drawn pixels per CSS pixel: 800 over 400 gives 2. Sizes below 1 count as 1, so a collapsed
  // canvas never divides by zero.
  sx_ = std::max(pixelWidth, 1) / std::max(cssWidth, 1.0);
  sy_ = std::max(pixelHeight, 1) / std::max(cssHeight, 1.0);
  pixelHeight_ = static_cast<float>(std::max(pixelHeight, 1));
}

void WebInput::setGate(std::function<bool()> takes, std::function<void(float, float)> released) {
  gateTakes_ = std::move(takes);
  gateReleased_ = std::move(released);
}

// With a scale of 2 and a height of 600 pixels, the CSS position (10, 20) becomes (21, 559).
engine::Vec2 WebInput::toPixels(long x, long y) const {
  // The canvas fills the page from its top left, so page positions are canvas positions. The
  // browser counts CSS pixels down from the top edge; the game counts pixels up from the bottom.
  // The centre of the CSS pixel is where the finger is.
  return {static_cast<float>((static_cast<double>(x) + 0.5) * sx_),
          pixelHeight_ - static_cast<float>((static_cast<double>(y) + 0.5) * sy_)};
}

void WebInput::report(int fingerId, engine::Vec2 position, TouchPhase phase) {
  Touch t;
  t.fingerId = fingerId;
  t.position = position;
  t.phase = phase;
  input_.queueTouch(t);
}

bool WebInput::gated() {
  if (!gateTakes_ || !gateTakes_()) return false;
  // Fingers held when the gate closed are lifted for the game, once.
  cancelAll();
  return true;
}

void WebInput::handleTouch(int type, const EmscriptenTouchEvent& e) {
  // Asked once, before any finger is looked up: closing the gate clears the held fingers, and
  // every point of the event gets the same answer.
  bool gate = gated();
  int count = std::clamp(e.numTouches, 0, 32);
  for (int i = 0; i < count; ++i) {
    const EmscriptenTouchPoint& p = e.touches[i];
    // The browser also lists fingers that stayed as they were; they have nothing to report.
    if (!p.isChanged) continue;
    engine::Vec2 at = toPixels(p.clientX, p.clientY);
    bool lifted = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    if (gate) {
      // A touch the system took away is no release, so the gate hears only of real lifts.
      if (type == EMSCRIPTEN_EVENT_TOUCHEND && gateReleased_) gateReleased_(at.x, at.y);
      continue;
    }
    HeldFingers::Finger* f = fingers_.find(p.identifier);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (f) continue;  // the browser never repeats a start; a stray one changes nothing
      report(fingers_.press(p.identifier, at).fingerId, at, TouchPhase::Began);
    } else if (f && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      f->at = at;
      report(f->fingerId, at, TouchPhase::Moved);
    } else if (f && lifted) {
      report(f->fingerId, at, type == EMSCRIPTEN_EVENT_TOUCHEND ? TouchPhase::Ended : TouchPhase::Canceled);
      // Lifted last, because the report still reads the game's finger id through f.
      fingers_.lift(p.identifier);
    }
  }
}

void WebInput::handleMouse(int type, const EmscriptenMouseEvent& e) {
  // A move is not caused by a button, so only presses and releases are filtered for the left one.
  if (e.button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return;
  engine::Vec2 at = toPixels(e.clientX, e.clientY);
  if (gated()) {
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && gateReleased_) gateReleased_(at.x, at.y);
    return;
  }
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !mouseDown_) {
    mouseDown_ = true;
    mouseAt_ = at;
    report(kMouseFinger, at, TouchPhase::Began);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && mouseDown_) {
    mouseAt_ = at;
    report(kMouseFinger, at, TouchPhase::Moved);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && mouseDown_) {
    mouseDown_ = false;
    mouseAt_ = at;
    report(kMouseFinger, at, TouchPhase::Ended);
  }
}

void WebInput::cancelAll() {
  // No event supplies a position here, so the last one seen is used.
  if (mouseDown_) report(kMouseFinger, mouseAt_, TouchPhase::Canceled);
  mouseDown_ = false;
  for (const HeldFingers::Finger& f : fingers_.held()) report(f.fingerId, f.at, TouchPhase::Canceled);
  fingers_.clear();
}

int WebInput::heldCount() const { return fingers_.count() + (mouseDown_ ? 1 : 0); }

}  // namespace input
