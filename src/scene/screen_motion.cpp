#include "scene/screen_motion.h"

#include "game/tween/itwana.h"
#include "platform/runtime/object.h"

namespace scene::motion {

namespace {

// Every one of them starts on each showing and leaves the control as it found it when hidden.
itwana& tweenOn(engine::GameObject& control, itwana::Type type, itwana::Method method, itwana::EaseType ease,
                float seconds) {
  auto* t = control.addComponent<itwana>();
  t->type = type;
  t->method = method;
  t->easeType = ease;
  t->time = seconds;
  t->repeat = true;
  return *t;
}

}  // namespace

void pulse(engine::GameObject& control) {
  // 6 % larger at the top of a slow breath: seen, not nervous.
  itwana& t = tweenOn(control, itwana::Type::Scale, itwana::Method::To, itwana::EaseType::easeInOutSine, 0.8f);
  t.axis = itwana::Axis::XY;
  t.x = t.y = 1.06f;
  t.loopType = itwana::LoopType::pingPong;
}

void bob(engine::GameObject& control) {
  // 36 reference pixels up and back, about once a second.
  itwana& t = tweenOn(control, itwana::Type::Move, itwana::Method::Add, itwana::EaseType::easeInOutSine, 0.5f);
  t.axis = itwana::Axis::Y;
  t.y = 36;
  t.loopType = itwana::LoopType::pingPong;
  t.ignoreTimeScale = true;
}

void popIn(engine::GameObject& control) {
  // From 60 % with a small overshoot, quick enough not to hold up the claim.
  itwana& t = tweenOn(control, itwana::Type::Scale, itwana::Method::From, itwana::EaseType::easeOutBack, 0.35f);
  t.axis = itwana::Axis::XY;
  t.x = t.y = 0.6f;
  t.ignoreTimeScale = true;
}

}  // namespace scene::motion
