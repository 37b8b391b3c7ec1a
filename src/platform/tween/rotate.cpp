/*
 * Turns the rotation operations into calls on the shared vector helpers, along two routes. To,
 * From and Update work on Euler angles through eulerOf, which picks world or parent space. Add,
 * By, punch and shake instead hand startTurn a function for the turn, on the rotation channel.
 */
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"
#include "platform/tween/vector_tweens.h"

namespace tween {

using engine::Vec3;

namespace {
constexpr float kWholeTurn = 360;
VectorProperty eulerOf(const Args& args) { return eulerProperty(args.getBool(key::isLocal)); }
}  // namespace

void rotateTo(engine::GameObject& target, const Args& args) {
  // Axes left out fall back to the start passed in, not to the angles at the time of the call.
  startTo(target, args, eulerOf(args), [args](Vec3 start) { return args.getAxes(key::rotation, start); });
}

void rotateFrom(engine::GameObject& target, const Args& args) {
  VectorProperty property = eulerOf(args);
  startFrom(target, args, property, args.getAxes(key::rotation, property.read(target)));
}

void rotateAdd(engine::GameObject& target, const Args& args) {
  Vec3 degrees = args.getAxes(key::amount, Vec3{});
  // easedOf is given the curve explicitly; timingFrom supplies the default when the arguments name
  // none.
  startTurn(target, args, Channel::rotation, easedOf(degrees, timingFrom(args).ease));
}

void rotateBy(engine::GameObject& target, const Args& args) {
  // Scaled to degrees up front, so 0.25 becomes 90 and the rest matches rotateAdd.
  Vec3 degrees = args.getAxes(key::amount, Vec3{}) * kWholeTurn;
  startTurn(target, args, Channel::rotation, easedOf(degrees, timingFrom(args).ease));
}

void punchRotation(engine::GameObject& target, const Args& args) {
  startTurn(target, args, Channel::rotation, punchOf(args.getAxes(key::amount, Vec3{})));
}

void shakeRotation(engine::GameObject& target, const Args& args) {
  // The draws come from the runtime's shared generator, so a shake's values depend on what else
  // has drawn from it.
  startTurn(target, args, Channel::rotation,
            shakeOf(args.getAxes(key::amount, Vec3{}), target.runtime().random()));
}

void rotateUpdate(engine::GameObject& target, const Args& args) {
  VectorProperty property = eulerOf(args);
  stepTowards(target, args, property, args.getAxes(key::rotation, property.read(target)));
}

}  // namespace tween
