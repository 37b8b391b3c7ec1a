/*
 * Puts timed changes on an object's scale, position and rotation. The start functions build one of
 * three tween kinds and hand it to the target's tweener, which has it read its start value once
 * and then write a value for each progress t. Every write is worked out afresh from that stored
 * start, so no error builds up from frame to frame. Per-frame steps work differently: they keep no
 * state and write the property inside the call, without the tweener.
 */
#include "platform/tween/vector_tweens.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/punch.h"

namespace tween {
namespace {

using engine::GameObject;
using engine::Vec3;

// Each axis of `end` moved by whole turns to lie within half a turn of `start`.
Vec3 nearestTurn(Vec3 start, Vec3 end) {
  // Weight 1 goes the whole way to the end angle, so only the choice of turn matters: from 350 to
  // 10 gives 370, and plain easing then turns 20 degrees forward, not 340 back.
  return {engine::lerpAngle(start.x, end.x, 1), engine::lerpAngle(start.y, end.y, 1),
          engine::lerpAngle(start.z, end.z, 1)};
}

class ToTween : public Tween {
 public:
  ToTween(const Args& args, VectorProperty property, TargetOf to)
      : Tween(args, property.channel), property_(property), to_(std::move(to)) {}
  // A From tween: the object already stands at `from`.
  ToTween(const Args& args, VectorProperty property, Vec3 from, Vec3 to)
      : Tween(args, property.channel),
        property_(property),
        start_(from),
        end_(property.angles ? nearestTurn(from, to) : to) {
    // `from` is already written, so an older tween of this channel must stop even during a delay,
    // or it would overwrite the jump.
    claimAtOnce();
  }

 private:
  void begin(GameObject& target) override {
    // An empty `to_` marks the From tween, so startTo must be given a callable one.
    if (!to_) return;  // a From tween knows both ends already
    start_ = property_.read(target);
    // The target is worked out from the value just read, so after a delay a relative target counts
    // from where the object is by then.
    Vec3 end = to_(start_);
    end_ = property_.angles ? nearestTurn(start_, end) : end;
  }
  void apply(GameObject& target, float t) override {
    property_.write(target, easeValue(ease(), start_, end_, t));
  }

  VectorProperty property_;
  TargetOf to_;
  Vec3 start_{};
  Vec3 end_{};
};

// Adds to the stored base and not to the current value: with a base of 5, offsets of 0.3 and then
// -0.2 write 5.3 and then 4.8, not 5.1.
class OffsetTween : public Tween {
 public:
  OffsetTween(const Args& args, VectorProperty property, Offset offset)
      : Tween(args, property.channel), property_(property), offset_(std::move(offset)) {}

 private:
  void begin(GameObject& target) override { base_ = property_.read(target); }
  // `t` goes in uneased; any curve has to be part of the offset itself, as in easedOf.
  void apply(GameObject& target, float t) override { property_.write(target, base_ + offset_(t)); }

  VectorProperty property_;
  Offset offset_;
  Vec3 base_{};
};

class TurnTween : public Tween {
 public:
  TurnTween(const Args& args, Channel channel, Offset offset)
      : Tween(args, channel), offset_(std::move(offset)) {}

 private:
  void begin(GameObject& target) override { base_ = target.transform().localRotation(); }
  void apply(GameObject& target, float t) override {
    // The offset's rotation stands on the right of the product, which turns the object about its
    // own axes; on the left it would turn about the parent's.
    target.transform().setLocalRotation(base_ * engine::Quat::euler(offset_(t)));
  }

  Offset offset_;
  engine::Quat base_{};
};

Vec3 readScale(const GameObject& o) { return o.transform().localScale(); }
void writeScale(GameObject& o, Vec3 v) { o.transform().setLocalScale(v); }
Vec3 readWorldPosition(const GameObject& o) { return o.transform().position(); }
void writeWorldPosition(GameObject& o, Vec3 v) { o.transform().setPosition(v); }
Vec3 readLocalPosition(const GameObject& o) { return o.transform().localPosition(); }
void writeLocalPosition(GameObject& o, Vec3 v) { o.transform().setLocalPosition(v); }
Vec3 readWorldEuler(const GameObject& o) { return o.transform().eulerAngles(); }
void writeWorldEuler(GameObject& o, Vec3 v) { o.transform().setEulerAngles(v); }
Vec3 readLocalEuler(const GameObject& o) { return o.transform().localEulerAngles(); }
void writeLocalEuler(GameObject& o, Vec3 v) { o.transform().setLocalEulerAngles(v); }

}  // namespace

VectorProperty scaleProperty() { return {Channel::scale, readScale, writeScale, false}; }

// Local and world share one channel, so a local move replaces a running world move and the other
// way round.
VectorProperty positionProperty(bool local) {
  return local ? VectorProperty{Channel::position, readLocalPosition, writeLocalPosition, false}
               : VectorProperty{Channel::position, readWorldPosition, writeWorldPosition, false};
}

VectorProperty eulerProperty(bool local) {
  // The `true` marks angles, which makes ToTween and stepTowards pass the goal through
  // nearestTurn.
  return local ? VectorProperty{Channel::rotation, readLocalEuler, writeLocalEuler, true}
               : VectorProperty{Channel::rotation, readWorldEuler, writeWorldEuler, true};
}

Offset punchOf(Vec3 amount) {
  return [amount](float t) { return punchOffset(amount, t); };
}

Offset shakeOf(Vec3 amount, engine::Random& random) {
  // Held by reference, so the random source must outlive the tween that holds this offset.
  return [amount, &random](float t) { return shakeOffset(amount, t, [&random] { return random.value(); }); };
}

Offset easedOf(Vec3 amount, EaseType ease) {
  return [amount, ease](float t) { return easeValue(ease, Vec3{}, amount, t); };
}

void startTo(GameObject& target, const Args& args, VectorProperty property, TargetOf to) {
  tweenerOf(target).add(std::make_unique<ToTween>(args, property, std::move(to)));
}

void startFrom(GameObject& target, const Args& args, VectorProperty property, Vec3 from) {
  // Must be read before the write below, or the value to return to is lost. It is the value at the
  // call: if a running tween has brought a scale to 0.7 on its way to 1, this one ends at 0.7.
  Vec3 original = property.read(target);
  property.write(target, from);
  tweenerOf(target).add(std::make_unique<ToTween>(args, property, from, original));
}

void startOffset(GameObject& target, const Args& args, VectorProperty property, Offset offset) {
  tweenerOf(target).add(std::make_unique<OffsetTween>(args, property, std::move(offset)));
}

void startTurn(GameObject& target, const Args& args, Channel channel, Offset offset) {
  tweenerOf(target).add(std::make_unique<TurnTween>(args, channel, std::move(offset)));
}

float frameSeconds(const GameObject& target, const Args& args) {
  const engine::Time& time = target.runtime().time();
  // Unscaled time is capped here, so a long stall cannot turn into one huge step.
  if (args.getBool(key::ignoreTimeScale)) return std::min(time.unscaledDeltaTime, time.maximumDeltaTime);
  return time.deltaTime;
}

void stepTowards(GameObject& target, const Args& args, VectorProperty property, Vec3 goal) {
  float share = dampFraction(frameSeconds(target, args), args.getFloat(key::time, 1));
  // No time has counted, for example at time scale 0, so the property is left untouched.
  if (share <= 0) return;
  Vec3 now = property.read(target);
  if (property.angles) goal = nearestTurn(now, goal);
  // Covers a share of the remaining gap: with a share of 0.25, a value of 0 and a goal of 8 give
  // 2, and the next call 3.5.
  property.write(target, engine::lerp(now, goal, share));
}

}  // namespace tween
