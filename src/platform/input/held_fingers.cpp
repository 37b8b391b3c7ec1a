/*
 * Keeps the held fingers in a vector in press order and searches it linearly.
 */
#include "platform/input/held_fingers.h"

#include <algorithm>

namespace input {

HeldFingers::Finger* HeldFingers::find(std::int64_t deviceId) {
  for (Finger& f : fingers_)
    if (f.deviceId == deviceId) return &f;
  return nullptr;
}

HeldFingers::Finger& HeldFingers::press(std::int64_t deviceId, engine::Vec2 at) {
  // With 1 and 3 held this gives 2. The device id is not checked for duplicates, so callers try
  // find() first.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.fingerId == id; })) ++id;
  return fingers_.emplace_back(Finger{deviceId, id, at});
}

void HeldFingers::lift(std::int64_t deviceId) {
  std::erase_if(fingers_, [deviceId](const Finger& f) { return f.deviceId == deviceId; });
}

}  // namespace input
