#pragma once
// Touches and the primary pointer, taken once per frame.
//
//   auto& in = rt.service<input::Input>();
//   in.queueTouch({.fingerId = 0, .position = {540, 900}, .phase = input::TouchPhase::Began});
//   rt.frame(1 / 60.f);          // the touch is listed as Began in this frame
//   in.touchCount(); in.touch(0); in.pointerPressed(); in.pointerPosition();
//
// Feeding: window events and the headless host's "touch" command queue touches between frames;
// at the start of each frame (Runtime step 1) the queue becomes this frame's touch list:
//   - a finger that is down and not reported this frame stays listed as Stationary;
//   - Moved / Stationary reports move the finger (deltaPosition adds up within a frame);
//     a report for a finger that is not down begins it;
//   - a Began or Ended that would give one finger two phase changes in one frame (a tap queued
//     at once) waits, with every report after it, for the next frame, so each finger shows a
//     Began frame and an Ended frame; a Began for a finger already down counts as a move;
//   - an Ended / Canceled for a finger that is not down is dropped;
//   - Ended and Canceled touches are listed for their one frame, then dropped.
// Touches are listed in the order their fingers went down.
//
// Primary pointer: the finger that went down while no other finger was primary; it stays primary
// until it is lifted (a second finger never takes over mid-drag). pointerPosition keeps the last
// position after the lift.
//
// Routing, in the same step: a Began touch goes to controls::Ui::pointerDown (and is flagged
// overControl when a control took it), an Ended one to pointerUp, a Canceled one to
// pointerCancel; the Ui is told where the primary pointer is. Then, when the primary pointer went
// down on the world, a tap is delivered (tappable.h).

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/controls/ui.h"
#include "platform/input/tappable.h"
#include "platform/input/text_entry.h"
#include "platform/input/touch.h"
#include "platform/input/touch_tracker.h"
#include "platform/runtime/runtime.h"

namespace input {

class Input : public engine::Service {
 public:
  // Creates the screen-control service too, so routing never has to create one mid-frame.
  explicit Input(engine::Runtime& runtime);

  // ---- feeding ----
  // Queues one report for the next frame (window events, the headless host, tests).
  void queueTouch(const Touch& report) {
    if (touchListener_) touchListener_(report);
    tracker_.queue(report);
  }
  // Hears every report as it is queued (a run's recorder); empty: none.
  using TouchListener = std::function<void(const Touch& report)>;
  void setTouchListener(TouchListener listener) { touchListener_ = std::move(listener); }
  // Installs the ray used for taps on colliders; an empty function turns taps off.
  void setPointerRay(PointerRay ray) { ray_ = std::move(ray); }
  // The object under a screen position through the installed ray, or null (no ray, no hit).
  engine::GameObject* rayAt(engine::Vec2 screenPos) const { return ray_ ? ray_(screenPos) : nullptr; }

  // ---- this frame's touches ----
  int touchCount() const { return static_cast<int>(tracker_.touches().size()); }
  // The i-th touch of this frame; i must be below touchCount().
  const Touch& touch(int index) const { return tracker_.touches()[static_cast<std::size_t>(index)]; }
  std::span<const Touch> touches() const { return tracker_.touches(); }

  // ---- primary pointer ----
  // The primary finger is on the screen (its phase is Began, Moved or Stationary).
  bool pointerPressed() const;
  // The primary finger went down in this frame.
  bool pointerDown() const;
  // The primary finger was lifted (or cancelled) in this frame.
  bool pointerUp() const;
  // Where the primary finger is, or was last.
  engine::Vec2 pointerPosition() const { return lastPointer_; }
  // The primary touch of this frame, or null when there is none.
  const Touch* primaryTouch() const;

  // ---- between two frames ----
  // The fingers still on the screen and the primary pointer: what a run that begins now goes on
  // with (a replayed run's start restores them). Reports still queued are not in it.
  struct Held {
    std::vector<Touch> touches;  // in the order their fingers went down
    std::optional<int> primary;
    engine::Vec2 lastPointer;
  };
  Held held() const;
  void restoreHeld(const Held& held);
  // The reports queued and not yet taken, in order.
  const std::deque<Touch>& pendingReports() const { return tracker_.pending(); }

  // ---- typing (text_entry.h) ----
  TextEntry& text() { return text_; }

  void beginFrame() override;

 private:
  void routeToControls();
  void deliverTap();

  controls::Ui& ui_;
  TouchTracker tracker_;
  TouchListener touchListener_;
  std::vector<Touch> routing_;  // this frame's touches as routing began (its room is kept)
  TextEntry text_;
  PointerRay ray_;
  int primaryId_ = -1;
  bool hasPrimary_ = false;
  engine::Vec2 lastPointer_;
};

}  // namespace input
