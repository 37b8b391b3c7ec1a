#pragma once
// The building blocks the scale, move and rotate operations share: which property of the object
// a tween reads and writes, and the few ways a tween can change it over its run.

#include <functional>

#include "platform/runtime/math.h"
#include "platform/runtime/random.h"
#include "platform/tween/args.h"
#include "platform/tween/tweener.h"

namespace engine {
class GameObject;
}

namespace tween {

// How a tween reads and writes one vector property of its object.
struct VectorProperty {
  Channel channel;
  engine::Vec3 (*read)(const engine::GameObject&);
  void (*write)(engine::GameObject&, engine::Vec3);
  bool angles;  // Euler degrees: a tween towards a value turns the shorter way round
};

// The local scale (scale is always local).
VectorProperty scaleProperty();
// The position in the world, or in the parent's space when `local`.
VectorProperty positionProperty(bool local);
// The Euler angles in degrees in the world, or in the parent's space when `local`.
VectorProperty eulerProperty(bool local);

// An offset in the object's units for the run's progress t, 0..1.
using Offset = std::function<engine::Vec3(float t)>;
// Out and back by `amount`, zero at both ends.
Offset punchOf(engine::Vec3 amount);
// Random within ±amount, fading to zero at the end; draws from the runtime's random source.
Offset shakeOf(engine::Vec3 amount, engine::Random& random);
// From zero to `amount` along the curve.
Offset easedOf(engine::Vec3 amount, EaseType ease);

// Target of a tween towards a value, worked out from the value it begins with.
using TargetOf = std::function<engine::Vec3(engine::Vec3 start)>;

// Eases the property from its value when the tween begins to the target.
void startTo(engine::GameObject& target, const Args& args, VectorProperty property, TargetOf to);
// Puts the property at `from` now and eases it back to the value it had.
void startFrom(engine::GameObject& target, const Args& args, VectorProperty property, engine::Vec3 from);
// Adds the offset to the property's value when the tween begins (punch, shake).
void startOffset(engine::GameObject& target, const Args& args, VectorProperty property, Offset offset);
// Turns the object about its own axes by the offset's Euler degrees, from its rotation when the
// tween begins.
void startTurn(engine::GameObject& target, const Args& args, Channel channel, Offset offset);
// One per-frame step of the property towards `goal` (see dampFraction), in the frame's time.
void stepTowards(engine::GameObject& target, const Args& args, VectorProperty property, engine::Vec3 goal);

// The seconds this frame counts for an update operation: scaled, or unscaled with
// "ignoretimescale".
float frameSeconds(const engine::GameObject& target, const Args& args);

}  // namespace tween
