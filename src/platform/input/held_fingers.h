#pragma once
// The fingers a touch back end holds down, each known by the device's own id for it (SDL's
// finger id, the browser's touch identifier) and by the game's finger id: the lowest from 1 that
// no held finger uses, so ids stay small and are reused once lifted, as on a phone. Finger 0 is
// the mouse's; back ends keep it apart.
//
//   HeldFingers::Finger* f = held.find(deviceId);
//   if (!f) f = &held.press(deviceId, at);   // then report f->fingerId as Began

#include <cstdint>
#include <span>
#include <vector>

#include "platform/runtime/math.h"

namespace input {

class HeldFingers {
 public:
  struct Finger {
    std::int64_t deviceId;
    int fingerId;
    engine::Vec2 at;  // where it was last reported
  };

  // The held finger of that device id; null when it is not down.
  Finger* find(std::int64_t deviceId);
  // Puts a finger down under the lowest free id; the reference lasts until the next press.
  Finger& press(std::int64_t deviceId, engine::Vec2 at);
  // Lifts the finger of that device id, if it is down.
  void lift(std::int64_t deviceId);
  // Lifts every finger.
  void clear() { fingers_.clear(); }

  // The held fingers, in the order they went down.
  std::span<const Finger> held() const { return fingers_; }
  int count() const { return static_cast<int>(fingers_.size()); }

 private:
  std::vector<Finger> fingers_;
};

}  // namespace input
