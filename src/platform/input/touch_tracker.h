#pragma once
// Turns the touch reports queued between frames into each frame's touch list (the rules are
// listed in input.h). Pure bookkeeping, no runtime: the Input service owns one.

#include <cstddef>
#include <deque>
#include <span>
#include <vector>

#include "platform/input/touch.h"

namespace input {

class TouchTracker {
 public:
  // Queues one report for the next frame.
  void queue(const Touch& report) { pending_.push_back(report); }
  // Starts a frame: drops last frame's Ended/Canceled touches, marks held ones Stationary, then
  // applies the queued reports that fit into this frame.
  void advance();
  // This frame's touches, in the order their fingers went down.
  std::span<const Touch> touches() const { return touches_; }
  // Mutable access for the service to set overControl in the Began frame.
  Touch* find(int fingerId);
  // Reports still waiting for a later frame.
  std::size_t pendingCount() const { return pending_.size(); }
  const std::deque<Touch>& pending() const { return pending_; }
  // Puts these fingers on the screen as held, in this order (a replayed run's start).
  void restoreHeld(std::span<const Touch> held) { touches_.assign(held.begin(), held.end()); }

 private:
  // False when the report must wait for the next frame.
  bool apply(const Touch& report);

  std::vector<Touch> touches_;
  std::deque<Touch> pending_;
  std::vector<int> changed_;  // fingers that began or ended in the frame being built
};

}  // namespace input
