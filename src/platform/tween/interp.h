#pragma once
// A track: one value eased from a start to an end over time, with a delay and a loop type.
// The object tweens (scale, move, rotate, audio) each drive one track and write its value out;
// the track itself knows nothing of objects or clocks, it only counts the seconds it is given.

#include "platform/runtime/math.h"
#include "platform/tween/args.h"
#include "platform/tween/ease.h"
#include "platform/tween/loop.h"

namespace tween {

struct Timing {
  float duration = 1;                    // seconds for one run from start to end
  float delay = 0;                       // seconds before the first run; loops do not wait again
  EaseType ease = EaseType::easeOutExpo;  // the curve when the arguments name none
  LoopType loop = LoopType::none;
};

// The timing an argument table asks for ("time", "delay", "EaseType", "LoopType"); whatever it
// leaves out comes from `defaults`.
inline Timing timingFrom(const Args& args, Timing defaults = {}) {
  return {args.getFloat(key::time, defaults.duration), args.getFloat(key::delay, defaults.delay),
          args.getEase(defaults.ease), args.getLoop(defaults.loop)};
}

// Component-wise easing, one overload per value type a track can carry.
inline float easeValue(EaseType type, float start, float end, float t) {
  return ease(type, start, end, t);
}
inline engine::Vec3 easeValue(EaseType type, engine::Vec3 start, engine::Vec3 end, float t) {
  return {ease(type, start.x, end.x, t), ease(type, start.y, end.y, t), ease(type, start.z, end.z, t)};
}
inline engine::Color easeValue(EaseType type, engine::Color start, engine::Color end, float t) {
  return {ease(type, start.r, end.r, t), ease(type, start.g, end.g, t), ease(type, start.b, end.b, t),
          ease(type, start.a, end.a, t)};
}

// The share of the remaining gap that one per-frame update closes in `dt` seconds, for a
// "time" of `time` seconds: a critically damped follow from rest whose smoothing time is 5% of
// "time", the scale scene data was tuned for. 0 when no time passes; close to 1 when "time" is
// tiny; never above 1, so an update never overshoots its target.
inline float dampFraction(float dt, float time) {
  if (!(dt > 0)) return 0;
  constexpr float kUpdateTimeShare = 0.05f;
  constexpr float kShortest = 1e-4f;  // a zero "time" snaps instead of dividing by zero
  float smoothing = time * kUpdateTimeShare;
  if (!(smoothing > kShortest)) smoothing = kShortest;
  float x = 2 / smoothing * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  return 1 - (1 + x) * decay;
}

template <class T>
class Track {
 public:
  Track(T start, T end, Timing timing)
      : start_(start), end_(end), timing_(timing), delayLeft_(timing.delay > 0 ? timing.delay : 0) {
    phase_ = delayLeft_ > 0 ? LoopPhase{} : loopPhase(timing_.loop, 0, timing_.duration);
  }

  // Runs the clock on by dt seconds (a negative dt counts as zero) and returns the value now.
  // Time left over from the delay counts towards the run, so a long frame loses nothing.
  T advance(float dt) {
    if (phase_.complete || !(dt > 0)) return value();
    if (delayLeft_ > 0) {
      if (dt < delayLeft_) {
        delayLeft_ -= dt;
        return value();
      }
      dt -= delayLeft_;
      delayLeft_ = 0;
    }
    elapsed_ = wrapElapsed(timing_.loop, elapsed_ + dt, timing_.duration);
    phase_ = loopPhase(timing_.loop, elapsed_, timing_.duration);
    return value();
  }

  // The value now: start while waiting out the delay, the end (start for punch) once done.
  T value() const { return easeValue(timing_.ease, start_, end_, phase_.percentage); }
  // True once a none tween has run its whole duration; looping tracks never finish.
  bool done() const { return phase_.complete; }
  // True while the delay is still running.
  bool waiting() const { return delayLeft_ > 0; }
  // The curve's t now, 0..1.
  float percentage() const { return phase_.percentage; }
  const T& start() const { return start_; }
  const T& end() const { return end_; }
  const Timing& timing() const { return timing_; }

 private:
  T start_;
  T end_;
  Timing timing_;
  float delayLeft_;
  float elapsed_ = 0;  // seconds of running since the delay, folded into one loop repeat
  LoopPhase phase_;
};

}  // namespace tween
