// The frame's touch list across frames, and the primary pointer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"

namespace {

using engine::Vec2;
using input::Touch;
using input::TouchPhase;

// Builds a raw report with an empty delta, because the tracker works the delta out from the
// positions it has seen. The tracker tests hand these to play(), which queues them, advances a
// frame and compares the list. The pointer test queues the same kind of report on the runtime's
// Input service, where a frame of the runtime does the advancing.
Touch report(int finger, TouchPhase phase, Vec2 at) { return {finger, at, {}, phase, false}; }

struct Expected {
  int finger;
  TouchPhase phase;
  Vec2 position, delta;
};

struct FrameStep {
  std::vector<Touch> reports;  // queued before the frame
  std::vector<Expected> listed;
};

// Runs the steps through one tracker, so a step's expected deltas and phases depend on the steps
// before it. The list is compared by index, which makes its order part of what is tested.
void play(const std::vector<FrameStep>& steps) {
  input::TouchTracker tracker;
  for (std::size_t f = 0; f < steps.size(); ++f) {
    for (const Touch& r : steps[f].reports) tracker.queue(r);
    // Reports only queue until this call turns them into the frame's list. It runs for a step with
    // no reports too, which is how held fingers become Stationary and lifted ones drop out.
    tracker.advance();
    // A wrong size has to stop play() here, since the loop below indexes the tracker's list up to
    // the expected size.
    ASSERT_EQ(tracker.touches().size(), steps[f].listed.size()) << "frame " << f;
    for (std::size_t i = 0; i < steps[f].listed.size(); ++i) {
      const Touch& t = tracker.touches()[i];
      const Expected& e = steps[f].listed[i];
      EXPECT_EQ(t.fingerId, e.finger) << "frame " << f << " touch " << i;
      EXPECT_EQ(t.phase, e.phase) << "frame " << f << " touch " << i;
      EXPECT_EQ(t.position, e.position) << "frame " << f << " touch " << i;
      EXPECT_EQ(t.deltaPosition, e.delta) << "frame " << f << " touch " << i;
    }
  }
}

TEST(Touches, OneFingerBeganStationaryMovedEnded) {
  // Each delta is measured from the position in the previous frame's list. From {110, 180}, the
  // two moves to {115, 180} and {130, 150} give one touch at the last position with delta {20,
  // -30}. A lift can carry movement as well: {130, 150} to {130, 140} ends with {0, -10}. The
  // ended touch is listed for that one frame, and the next list is empty.
  play({
      {{report(0, TouchPhase::Began, {100, 200})}, {{0, TouchPhase::Began, {100, 200}, {}}}},
      {{}, {{0, TouchPhase::Stationary, {100, 200}, {}}}},  // not reported: still down
      {{report(0, TouchPhase::Moved, {110, 180})}, {{0, TouchPhase::Moved, {110, 180}, {10, -20}}}},
      {{report(0, TouchPhase::Moved, {115, 180}), report(0, TouchPhase::Moved, {130, 150})},
       {{0, TouchPhase::Moved, {130, 150}, {20, -30}}}},  // moves within one frame add up
      {{report(0, TouchPhase::Stationary, {130, 150})}, {{0, TouchPhase::Stationary, {130, 150}, {}}}},
      {{report(0, TouchPhase::Ended, {130, 140})}, {{0, TouchPhase::Ended, {130, 140}, {0, -10}}}},
      {{}, {}},
  });
}

TEST(Touches, ATapQueuedAtOnceStillShowsBothFrames) {
  // The three reports are queued before the first frame but come out one per frame, so code that
  // polls once a frame misses neither the press nor the lift. The second touch starts with a zero
  // delta: the distance from {50, 50} to {60, 60} lies between two touches and is no movement.
  play({
      {{report(3, TouchPhase::Began, {50, 50}), report(3, TouchPhase::Ended, {50, 50}),
        report(3, TouchPhase::Began, {60, 60})},
       {{3, TouchPhase::Began, {50, 50}, {}}}},
      {{}, {{3, TouchPhase::Ended, {50, 50}, {}}}},
      {{}, {{3, TouchPhase::Began, {60, 60}, {}}}},  // the finger's next touch waits its turn
  });
}

TEST(Touches, ReportsForFingersThatAreNotDown) {
  play({
      // A lift for an unknown finger is dropped; a move for one begins it.
      {{report(7, TouchPhase::Ended, {1, 1}), report(8, TouchPhase::Moved, {5, 5})},
       {{8, TouchPhase::Began, {5, 5}, {}}}},
      // A second Began for a finger already down is a move.
      {{report(8, TouchPhase::Began, {9, 5})}, {{8, TouchPhase::Moved, {9, 5}, {4, 0}}}},
      {{report(8, TouchPhase::Canceled, {9, 5})}, {{8, TouchPhase::Canceled, {9, 5}, {}}}},
      {{}, {}},
  });
}

TEST(Touches, FingersAreListedInTheOrderTheyWentDown) {
  // The ids run against the order on purpose: 5 went down before 2 and stays first, even in the
  // frame where finger 2's report was queued ahead of it. When 5 has ended, 2 moves up to index 0,
  // so an index does not identify a finger across frames; fingerId does.
  play({
      {{report(5, TouchPhase::Began, {10, 10})}, {{5, TouchPhase::Began, {10, 10}, {}}}},
      {{report(2, TouchPhase::Began, {20, 20}), report(5, TouchPhase::Moved, {12, 10})},
       {{5, TouchPhase::Moved, {12, 10}, {2, 0}}, {2, TouchPhase::Began, {20, 20}, {}}}},
      {{report(5, TouchPhase::Ended, {12, 10})},
       {{5, TouchPhase::Ended, {12, 10}, {}}, {2, TouchPhase::Stationary, {20, 20}, {}}}},
      {{}, {{2, TouchPhase::Stationary, {20, 20}, {}}}},
  });
}

// down and up hold for the one frame in which the primary finger lands or lifts, while pressed
// holds from the landing until the frame of the lift, where it is already false.
struct PointerState {
  bool down, pressed, up;
  Vec2 position;
};

TEST(Pointer, FollowsTheFingerThatWentDownFirstUntilItLifts) {
  engine::Runtime rt;
  auto& in = rt.service<input::Input>();
  // Reports go in before the frame runs, so the getters read the state that this very frame
  // produced.
  auto frame = [&](std::vector<Touch> reports) {
    for (const Touch& r : reports) in.queueTouch(r);
    rt.frame(1.0f / 60);
    return PointerState{in.pointerDown(), in.pointerPressed(), in.pointerUp(), in.pointerPosition()};
  };
  auto expect = [](PointerState got, PointerState want, const char* when) {
    EXPECT_EQ(got.down, want.down) << when;
    EXPECT_EQ(got.pressed, want.pressed) << when;
    EXPECT_EQ(got.up, want.up) << when;
    EXPECT_EQ(got.position, want.position) << when;
  };

  expect(frame({}), {false, false, false, {}}, "no finger");
  expect(frame({report(0, TouchPhase::Began, {100, 100})}), {true, true, false, {100, 100}}, "first finger down");
  expect(frame({}), {false, true, false, {100, 100}}, "held");
  expect(frame({report(1, TouchPhase::Began, {500, 500})}), {false, true, false, {100, 100}}, "second finger");
  expect(frame({report(0, TouchPhase::Moved, {120, 90})}), {false, true, false, {120, 90}}, "first finger drags");
  expect(frame({report(0, TouchPhase::Ended, {125, 90})}), {false, false, true, {125, 90}}, "first finger lifts");
  // The count still includes finger 0, which ended this frame, next to finger 1, which is held.
  EXPECT_EQ(in.touchCount(), 2);
  // The second finger does not take over: no jump to its position mid-drag.
  expect(frame({report(1, TouchPhase::Moved, {510, 500})}), {false, false, false, {125, 90}}, "second finger alone");
  // Finger 1 lifts in the same frame, yet up stays false because it was never the primary one.
  expect(frame({report(1, TouchPhase::Ended, {510, 500}), report(2, TouchPhase::Began, {300, 300})}),
         {true, true, false, {300, 300}}, "a new finger becomes primary");
  // Stops the test before the null pointer would be dereferenced below.
  ASSERT_NE(in.primaryTouch(), nullptr);
  EXPECT_EQ(in.primaryTouch()->fingerId, 2);
}

}  // namespace
