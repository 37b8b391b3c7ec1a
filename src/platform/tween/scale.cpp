/*
 * Turns the scale operations into calls on the shared vector helpers, all through the one
 * scaleProperty. To, Add and By pass a function that derives the goal from the starting scale;
 * From and Update read the current scale during the call to fill in missing axes.
 */
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"
#include "platform/tween/vector_tweens.h"

namespace tween {

using engine::Vec3;

void scaleTo(engine::GameObject& target, const Args& args) {
  startTo(target, args, scaleProperty(), [args](Vec3 start) { return args.getAxes(key::scale, start); });
}

void scaleFrom(engine::GameObject& target, const Args& args) {
  VectorProperty property = scaleProperty();
  startFrom(target, args, property, args.getAxes(key::scale, property.read(target)));
}

void scaleAdd(engine::GameObject& target, const Args& args) {
  Vec3 amount = args.getAxes(key::amount, Vec3{});
  startTo(target, args, scaleProperty(), [amount](Vec3 start) { return start + amount; });
}

void scaleBy(engine::GameObject& target, const Args& args) {
  // The fallback is one rather than zero, so an axis left out keeps its size instead of
  // collapsing. A scale of (2, 2, 2) with just "x" set to 1.5 ends at (3, 2, 2).
  Vec3 factor = args.getAxes(key::amount, Vec3::one());
  startTo(target, args, scaleProperty(), [factor](Vec3 start) { return start.scaled(factor); });
}

void punchScale(engine::GameObject& target, const Args& args) {
  startOffset(target, args, scaleProperty(), punchOf(args.getAxes(key::amount, Vec3{})));
}

void shakeScale(engine::GameObject& target, const Args& args) {
  startOffset(target, args, scaleProperty(),
              shakeOf(args.getAxes(key::amount, Vec3{}), target.runtime().random()));
}

void scaleUpdate(engine::GameObject& target, const Args& args) {
  VectorProperty property = scaleProperty();
  stepTowards(target, args, property, args.getAxes(key::scale, property.read(target)));
}

}  // namespace tween
