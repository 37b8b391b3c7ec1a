#pragma once
// Taps on objects in the world. In each frame in which the primary pointer goes down on the world
// (not on a screen control), the input service casts the installed pointer ray through it and
// reports a tap to the hit object: OnTap runs on every active and enabled behaviour of that
// object that also derives from Tappable. When the hit object has none, the nearest parent that
// has one gets the tap (a tap on a catapult's arm is a tap on the catapult).
//
//   class CatapultSkinChanger : public engine::Behaviour, public input::Tappable {
//     void OnTap() override { ... }
//   };

#include <functional>

#include "platform/runtime/math.h"

namespace engine {
class GameObject;
}

namespace input {

class Tappable {
 public:
  virtual ~Tappable() = default;
  virtual void OnTap() = 0;
};

// Casts a ray from the main camera through a screen position (pixels, y upward) and returns the
// object of the closest collider hit, or null. The app installs it (camera + physics); tests
// install their own.
using PointerRay = std::function<engine::GameObject*(engine::Vec2 screenPos)>;

}  // namespace input
