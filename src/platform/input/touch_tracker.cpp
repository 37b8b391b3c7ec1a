#include "platform/input/touch_tracker.h"

#include <algorithm>

namespace input {
namespace {

void moveTo(Touch& t, const Touch& report) {
  if (t.phase == TouchPhase::Began) {
    t.position = report.position;  // the Began frame reports where the finger is, with no delta
    return;
  }
  engine::Vec2 step = report.position - t.position;
  t.deltaPosition = t.deltaPosition + step;
  t.position = report.position;
  if (t.phase == TouchPhase::Stationary && (report.phase == TouchPhase::Moved || step != engine::Vec2{}))
    t.phase = TouchPhase::Moved;
}

}  // namespace

void TouchTracker::advance() {
  std::erase_if(touches_, [](const Touch& t) { return !isHeld(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  changed_.clear();
  while (!pending_.empty() && apply(pending_.front())) pending_.pop_front();
}

Touch* TouchTracker::find(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

bool TouchTracker::apply(const Touch& report) {
  Touch* t = find(report.fingerId);
  const bool changed = std::find(changed_.begin(), changed_.end(), report.fingerId) != changed_.end();
  // A finger that ended in this frame takes nothing more until the next one.
  if (t && !isHeld(t->phase)) return false;

  if (isHeld(report.phase)) {
    if (t) {
      moveTo(*t, report);
      return true;
    }
    touches_.push_back({report.fingerId, report.position, {}, TouchPhase::Began, false});
    changed_.push_back(report.fingerId);
    return true;
  }

  if (!t) return true;         // a lift for a finger that was never down: nothing to end
  if (changed) return false;   // began in this frame: it ends in the next
  Touch lift = report;
  lift.phase = TouchPhase::Stationary;
  moveTo(*t, lift);
  t->phase = report.phase;
  changed_.push_back(report.fingerId);
  return true;
}

}  // namespace input
