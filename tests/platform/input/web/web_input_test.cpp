// The page's touch and mouse events as touches: ids, canvas pixels with y up, phases over
// frames, and the gate an ad card puts in front of the game.
#include <gtest/gtest.h>

#include <emscripten/html5.h>

#include <utility>
#include <vector>

#include "../touch_frames.h"
#include "platform/input/web/web_input.h"

namespace {

using engine::Vec2;
using input::TouchPhase;

// One finger of a page event, in the page's own terms. touches() and mouse() pack such values into
// the structs Emscripten would deliver, the feed turns them into touches, and frame() returns what
// the game would see. changed defaults to true; set it to false for a finger the event lists
// without news about it.
struct Point {
  long id;
  long x, y;  // CSS pixels from the top left
  bool changed = true;
};

// The event starts zeroed, so fields not set here read as 0. The points must fit the event's
// fixed-size touches array.
EmscriptenTouchEvent touches(std::vector<Point> points) {
  EmscriptenTouchEvent e{};
  e.numTouches = static_cast<int>(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    e.touches[i].identifier = points[i].id;
    e.touches[i].clientX = points[i].x;
    e.touches[i].clientY = points[i].y;
    e.touches[i].isChanged = points[i].changed;
  }
  return e;
}

// The button uses the DOM numbering: 0 is the left button, 2 the right.
EmscriptenMouseEvent mouse(long x, long y, unsigned short button = 0) {
  EmscriptenMouseEvent e{};
  e.clientX = x;
  e.clientY = y;
  e.button = button;
  return e;
}

using input_test::Seen;

class WebInputTest : public input_test::TouchFrames {
 protected:
  WebInputTest() {
    // A 100 × 200 CSS pixel canvas drawn at twice the density.
    feed_.setCanvasSize(100, 200, 200, 400);
  }

  // Base class members are constructed first, so in_ is ready when the feed takes it.
  input::WebInput feed_{in_};
};

TEST_F(WebInputTest, FingersArePixelsWithYUpAndGetSmallIdsReusedOnceLifted) {
  // Positions map to the middle of the CSS pixel, scaled by 2 and flipped in y: {10, 20} gives x =
  // 10.5 * 2 = 21 and y = 400 - 20.5 * 2 = 359. The second finger at y = 200 lies just past the
  // bottom edge and comes out as -1, so positions are not clamped to the canvas.
  feed_.handleTouch(EMSCRIPTEN_EVENT_TOUCHSTART, touches({{9001, 10, 20}}));
  feed_.handleTouch(EMSCRIPTEN_EVENT_TOUCHSTART, touches({{9001, 10, 20, false}, {77, 50, 200}}));
  EXPECT_EQ(frame(), (std::vector<Seen>{{1, TouchPhase::Began, {21, 359}}, {2, TouchPhase::Began, {101, -1}}}));

  // Only the changed points of an event are news.
  feed_.handleTouch(EMSCRIPTEN_EVENT_TOUCHMOVE, touches({{9001, 30, 20}, {77, 50, 200, false}}));
  EXPECT_EQ(frame(), (std::vector<Seen>{{1, TouchPhase::Moved, {61, 359}}, {2, TouchPhase::Stationary, {101, -1}}}));

  // The lift names 9001 alone; finger 77 is not in the event and stays down.
  feed_.handleTouch(EMSCRIPTEN_EVENT_TOUCHEND, touches({{9001, 30, 20}}));
  feed_.handleTouch(EMSCRIPTEN_EVENT_TOUCHMOVE, touches({{12345, 1, 1}}));  // never went down
  EXPECT_EQ(frame()[0], (Seen{1, TouchPhase::Ended, {61, 359}}));
  feed_.handleTouch(EMSCRIPTEN_EVENT_TOUCHSTART, touches({{555, 0, 0}}));
  auto f = frame();
  // Finger 77 is still held and comes first, the new finger second. A third entry would mean the
  // stray move of 12345 had begun a touch.
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1], (Seen{1, TouchPhase::Began, {1, 399}}));  // the lifted finger's id serves the new one

  feed_.handleTouch(EMSCRIPTEN_EVENT_TOUCHCANCEL, touches({{555, 0, 0}, {77, 50, 200}}));
  f = frame();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(f[1].phase, TouchPhase::Canceled);
  EXPECT_EQ(feed_.heldCount(), 0);
}

TEST_F(WebInputTest, TheLeftMouseButtonIsFingerZero) {
  feed_.handleMouse(EMSCRIPTEN_EVENT_MOUSEMOVE, mouse(5, 5));  // no button held: nothing
  feed_.handleMouse(EMSCRIPTEN_EVENT_MOUSEDOWN, mouse(5, 5, 2));  // the right button: nothing
  EXPECT_TRUE(frame().empty());
  // The same point as in the touch test gives the same pixels. Touch ids start at 1, which keeps 0
  // free for the mouse.
  feed_.handleMouse(EMSCRIPTEN_EVENT_MOUSEDOWN, mouse(10, 20));
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, TouchPhase::Began, {21, 359}}}));
  feed_.handleMouse(EMSCRIPTEN_EVENT_MOUSEMOVE, mouse(30, 20));
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, TouchPhase::Moved, {61, 359}}}));
  feed_.handleMouse(EMSCRIPTEN_EVENT_MOUSEUP, mouse(30, 20));
  EXPECT_EQ(frame(), (std::vector<Seen>{{0, TouchPhase::Ended, {61, 359}}}));
  EXPECT_EQ(feed_.heldCount(), 0);
}

TEST_F(WebInputTest, AClosedGateLiftsHeldFingersAndTakesEveryRelease) {
  bool adShowing = false;
  std::vector<std::pair<float, float>> released;
  // The gate reads adShowing by reference, so the test closes it by changing the variable.
  feed_.setGate([&] { return adShowing; }, [&](float x, float y) { released.emplace_back(x, y); });
  feed_.handleTouch(EMSCRIPTEN_EVENT_TOUCHSTART, touches({{3, 10, 10}}));
  feed_.handleMouse(EMSCRIPTEN_EVENT_MOUSEDOWN, mouse(20, 20));
  // Runs a frame with the gate open, so the game has seen both presses before they are cancelled.
  frame();
  adShowing = true;
  feed_.handleTouch(EMSCRIPTEN_EVENT_TOUCHSTART, touches({{4, 40, 40}}));
  auto f = frame();
  // The two entries are the finger and the mouse held from before; the press made while the gate
  // was closed is not listed.
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(f[1].phase, TouchPhase::Canceled);
  feed_.handleTouch(EMSCRIPTEN_EVENT_TOUCHEND, touches({{4, 40, 40}}));
  feed_.handleMouse(EMSCRIPTEN_EVENT_MOUSEUP, mouse(0, 199));
  EXPECT_TRUE(frame().empty());
  // Releases arrive in canvas pixels with y up: {40, 40} becomes {81, 319} and {0, 199} becomes
  // {1, 1}. The mouse went down before the gate closed and the finger after, and both releases
  // reach the callback.
  EXPECT_EQ(released, (std::vector<std::pair<float, float>>{{81, 319}, {1, 1}}));
}

}  // namespace
