#pragma once
// One finger on the screen as a frame sees it. Positions are screen pixels, origin at the
// bottom-left corner, y growing upward.

#include "platform/runtime/math.h"

namespace input {

// Began: first frame of the finger. Moved / Stationary: held, moved or not since last frame.
// Ended / Canceled: last frame of the finger (lifted, or taken away by the system).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  engine::Vec2 position;
  engine::Vec2 deltaPosition;  // movement since the previous frame; zero in the Began frame
  TouchPhase phase = TouchPhase::Began;
  // The touch began on a screen control: it belongs to that control, not to the world.
  bool overControl = false;
};

// True for the phases of a finger still on the screen after this frame.
constexpr bool isHeld(TouchPhase p) { return p == TouchPhase::Began || p == TouchPhase::Moved || p == TouchPhase::Stationary; }

}  // namespace input
