#pragma once
// The page's touch screen and mouse as the game's touches: every finger of a touch event is a
// finger of its own (ids from 1 up, reused once lifted, as on a phone), the mouse is finger 0
// while its left button is held. Positions are canvas pixels, origin at the bottom left, y up.
// The events are taken from the browser (default action prevented), so the page neither
// scrolls, zooms nor selects text while the game is played.
//
//   input::WebInput feed(rt.service<input::Input>());
//   feed.listen("#canvas");
//   feed.setCanvasSize(cssWidth, cssHeight, pixelWidth, pixelHeight);   // after every resize
//
// While an ad covers the game, setGate decides: releases go to the gate, nothing to the game.

#include <functional>

#include "platform/input/held_fingers.h"
#include "platform/input/input.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace input {

class WebInput {
 public:
  explicit WebInput(Input& input) : input_(input) {}
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Takes the touch and mouse events of the element (a CSS selector); false when the page has
  // no such element.
  bool listen(const char* target);
  // The canvas's size in CSS pixels (event positions) and in drawn pixels.
  void setCanvasSize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
  // `takes()` true: touches do not reach the game; each release goes to `released(x, y)`.
  void setGate(std::function<bool()> takes, std::function<void(float x, float y)> released);

  // One browser event (html5.h's event types); what listen() hooks up, open for tests.
  void handleTouch(int eventType, const EmscriptenTouchEvent& event);
  void handleMouse(int eventType, const EmscriptenMouseEvent& event);
  // Lifts every finger as cancelled (the page was hidden mid-drag, an ad came up).
  void cancelAll();
  // Fingers currently held, the mouse included.
  int heldCount() const;

 private:
  engine::Vec2 toPixels(long x, long y) const;
  void report(int fingerId, engine::Vec2 position, TouchPhase phase);
  bool gated();

  Input& input_;
  const char* target_ = nullptr;
  double sx_ = 1, sy_ = 1;
  float pixelHeight_ = 1;
  bool mouseDown_ = false;
  engine::Vec2 mouseAt_;
  HeldFingers fingers_;
  std::function<bool()> gateTakes_;
  std::function<void(float, float)> gateReleased_;
};

}  // namespace input
