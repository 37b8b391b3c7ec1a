/*
 * Turns a time fraction into an eased value and maps curve types to and from names and numbers.
 * ease is the entry point: it clamps the time, sends punch to punchCurve and scales unitCurve's
 * result between start and end for the rest. Many out curves mirror their in curve as 1 - f(1 -
 * t), and many in-out curves join two half-size copies at t = 0.5. The back, elastic and spring
 * curves leave the 0 to 1 range on the way, so an eased value can pass outside start and end.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/tween/names.h"

namespace tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The position in this table is the enum's number, used in both directions by easeName and
// easeFromName, so the order must match EaseType.
constexpr std::array<std::string_view, easeCount> kNames = {
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "linear", "spring", "easeInBounce",
    "easeOutBounce", "easeInOutBounce", "easeInBack",
    "easeOutBack", "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};

// The power curves share one shape: in = t^n, out = 1 - (1 - t)^n, in-out = both halves.
float powerIn(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float powerOut(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
// For n = 2, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75 gives 0.5 + 0.75 / 2 = 0.875; the
// halves meet at 0.5.
float powerInOut(float t, int n) {
  return t < 0.5f ? powerIn(2 * t, n) / 2 : 0.5f + powerOut(2 * t - 1, n) / 2;
}

// The expo curves never reach 0 or 1 on their own, so both ends are pinned.
float expoIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
// Without the pin, t = 1 would give 1 - 2^-10, about 0.999. The start needs none, since the
// formula gives 0 there.
float expoOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float expoInOut(float t) { return t < 0.5f ? expoIn(2 * t) / 2 : 0.5f + expoOut(2 * t - 1) / 2; }

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. It relies on the clamp in ease, because t above 1
// would put a negative number under the root.
float circIn(float t) { return 1 - std::sqrt(1 - t * t); }
float circOut(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float circInOut(float t) { return t < 0.5f ? circIn(2 * t) / 2 : 0.5f + circOut(2 * t - 1) / 2; }

// Overshoots past the end, swings back below it and settles; the wobble shrinks as t nears 1.
float springCurve(float t) {
  // The factor (1 - t)^2.2 removes the wobble at t = 1, and the outer factor falls from 2.2 to 1,
  // so the curve still ends on 1. A t above 1 would raise a negative base to a fractional power
  // and give NaN.
  float wobble = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f);
  return (wobble + t) * (1 + 1.2f * (1 - t));
}

// Four parabolic hops of shrinking height, landing at 1.
float bounceOut(float t) {
  // k is d squared, so the first arc reaches 1 exactly at t = 1 / d. Each later branch shifts t to
  // the middle of its hop and adds that hop's low point: 0.75, 0.9375, then 0.984375. Neighbouring
  // hops meet at 1; at t = 2 / d, for example, 0.25 + 0.75 = 1. Changing one constant alone breaks
  // these joins.
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return k * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return k * t * t + 0.9375f; }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }
float bounceInOut(float t) {
  return t < 0.5f ? bounceIn(2 * t) / 2 : 0.5f + bounceOut(2 * t - 1) / 2;
}

// The classic overshoot of about ten percent.
constexpr float kBack = 1.70158f;
// Negative until t is about 0.63, which is the pull backwards: t = 0.5 gives about -0.088.
float backIn(float t) { return t * t * ((kBack + 1) * t - kBack); }
float backOut(float t) { return 1 - backIn(1 - t); }
float backInOut(float t) {
  // Each half is drawn at half height, which would also halve the overshoot; the larger factor
  // brings it back to about ten percent.
  constexpr float s = kBack * 1.525f;
  if (t < 0.5f) { float u = 2 * t; return u * u * ((s + 1) * u - s) / 2; }
  // u runs from -1 to 0 here, and at -1 the formula gives 0.5, where the first half ends.
  float u = 2 * t - 2;
  return (u * u * ((s + 1) * u + s) + 2) / 2;
}

// A decaying sine of period 0.3 around the end, pinned at both ends.
constexpr float kElasticPeriod = 0.3f;
float elasticOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // A quarter-period shift puts the sine at -1 when t = 0, so the curve leaves from 0 without a
  // jump.
  constexpr float shift = kElasticPeriod / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * kPi / kElasticPeriod) + 1;
}
float elasticIn(float t) { return 1 - elasticOut(1 - t); }
float elasticInOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float period = kElasticPeriod * 1.5f;
  constexpr float shift = period / 4;
  float u = 2 * t - 1;
  float wave = std::sin((u - shift) * 2 * kPi / period);
  // At u = 0 the wave is -1 and both branches give 0.5. The sign differs because the first half
  // grows away from 0 and the second decays towards 1.
  if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * wave;
  return 0.5f * std::pow(2.0f, -10 * u) * wave + 1;
}

// The unit curve of every type but punch: 0 at t = 0, 1 at t = 1.
float unitCurve(EaseType type, float t) {
  switch (type) {
    case EaseType::easeInQuad: return powerIn(t, 2);
    case EaseType::easeOutQuad: return powerOut(t, 2);
    case EaseType::easeInOutQuad: return powerInOut(t, 2);
    case EaseType::easeInCubic: return powerIn(t, 3);
    case EaseType::easeOutCubic: return powerOut(t, 3);
    case EaseType::easeInOutCubic: return powerInOut(t, 3);
    case EaseType::easeInQuart: return powerIn(t, 4);
    case EaseType::easeOutQuart: return powerOut(t, 4);
    case EaseType::easeInOutQuart: return powerInOut(t, 4);
    case EaseType::easeInQuint: return powerIn(t, 5);
    case EaseType::easeOutQuint: return powerOut(t, 5);
    case EaseType::easeInOutQuint: return powerInOut(t, 5);
    case EaseType::easeInSine: return 1 - std::cos(t * kPi / 2);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2);
    case EaseType::easeInOutSine: return (1 - std::cos(t * kPi)) / 2;
    case EaseType::easeInExpo: return expoIn(t);
    case EaseType::easeOutExpo: return expoOut(t);
    case EaseType::easeInOutExpo: return expoInOut(t);
    case EaseType::easeInCirc: return circIn(t);
    case EaseType::easeOutCirc: return circOut(t);
    case EaseType::easeInOutCirc: return circInOut(t);
    case EaseType::spring: return springCurve(t);
    case EaseType::easeInBounce: return bounceIn(t);
    case EaseType::easeOutBounce: return bounceOut(t);
    case EaseType::easeInOutBounce: return bounceInOut(t);
    case EaseType::easeInBack: return backIn(t);
    case EaseType::easeOutBack: return backOut(t);
    case EaseType::easeInOutBack: return backInOut(t);
    case EaseType::easeInElastic: return elasticIn(t);
    case EaseType::easeOutElastic: return elasticOut(t);
    case EaseType::easeInOutElastic: return elasticInOut(t);
    case EaseType::linear:
    case EaseType::punch:
      break;
  }
  // Linear, and any number outside the list, which easeFromNumber reads as linear too.
  return t;
}

}  // namespace

std::string_view easeName(EaseType type) {
  int n = static_cast<int>(type);
  return (n >= 0 && n < easeCount) ? kNames[static_cast<std::size_t>(n)] : std::string_view{};
}

std::optional<EaseType> easeFromName(std::string_view name) {
  for (int n = 0; n < easeCount; ++n) {
    if (equalsIgnoreCase(kNames[static_cast<std::size_t>(n)], name)) return static_cast<EaseType>(n);
  }
  return std::nullopt;
}

// Out-of-range numbers such as -1 become linear and are not reported, unlike easeFromName, which
// returns nullopt for an unknown name.
EaseType easeFromNumber(int number) {
  return (number >= 0 && number < easeCount) ? static_cast<EaseType>(number) : EaseType::linear;
}

float punchCurve(float amplitude, float t) {
  // The decay still leaves a small remainder at t = 1, so the end is pinned to bring the value
  // back to rest. The first peak, at t = 0.075, is about 0.59 of the amplitude.
  if (t <= 0 || t >= 1) return 0;
  return amplitude * std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / kElasticPeriod);
}

float ease(EaseType type, float start, float end, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  // For punch, `end` sets the strength and is not the destination: start 2 and end 5 swing around
  // 2 with amplitude 3 and finish at 2. It must branch off before the pinned ends, which would
  // return 5.
  if (type == EaseType::punch) return start + punchCurve(end - start, t);
  // Pinned ends: rounding inside a curve must never leave a finished tween a hair off its target.
  if (t == 0) return start;
  if (t == 1) return end;
  // From 10 to 20 with easeInQuad, t = 0.5 gives 10 + 10 * 0.25 = 12.5.
  return start + (end - start) * unitCurve(type, t);
}

}  // namespace tween
