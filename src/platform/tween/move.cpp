/*
 * Turns the position operations into calls on the shared vector helpers. Each one picks world or
 * parent space through positionOf, works out a goal or an offset from the arguments, and passes
 * both on. Goals that depend on the starting position are given as functions of it, while From and
 * Update read the current position during the call.
 */
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/path_tween.h"
#include "platform/tween/tween.h"
#include "platform/tween/vector_tweens.h"

namespace tween {

using engine::Vec3;

namespace {
VectorProperty positionOf(const Args& args) { return positionProperty(args.getBool(key::isLocal)); }
}  // namespace

void moveTo(engine::GameObject& target, const Args& args) {
  // A path takes over the whole move, so "position" and the single axes are not read here.
  if (args.has(key::path)) {
    startPath(target, args);
    return;
  }
  // The lambda keeps its own copy of args; a start of (1, 2, 3) with just "x" set to 5 gives the
  // goal (5, 2, 3).
  startTo(target, args, positionOf(args), [args](Vec3 start) { return args.getAxes(key::position, start); });
}

void moveFrom(engine::GameObject& target, const Args& args) {
  VectorProperty property = positionOf(args);
  startFrom(target, args, property, args.getAxes(key::position, property.read(target)));
}

void moveAdd(engine::GameObject& target, const Args& args) {
  Vec3 amount = args.getAxes(key::amount, Vec3{});
  startTo(target, args, positionOf(args), [amount](Vec3 start) { return start + amount; });
}

void moveBy(engine::GameObject& target, const Args& args) { moveAdd(target, args); }

void punchPosition(engine::GameObject& target, const Args& args) {
  startOffset(target, args, positionOf(args), punchOf(args.getAxes(key::amount, Vec3{})));
}

void shakePosition(engine::GameObject& target, const Args& args) {
  startOffset(target, args, positionOf(args),
              shakeOf(args.getAxes(key::amount, Vec3{}), target.runtime().random()));
}

void moveUpdate(engine::GameObject& target, const Args& args) {
  VectorProperty property = positionOf(args);
  stepTowards(target, args, property, args.getAxes(key::position, property.read(target)));
}

}  // namespace tween
