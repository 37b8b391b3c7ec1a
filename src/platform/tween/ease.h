#pragma once
// Ease curves: how a tween's value moves from its start to its end as time runs from 0 to 1.
// The numbers of the curves are fixed (scene data stores them), so never reorder this list.

#include <optional>
#include <string_view>

namespace tween {

enum class EaseType : int {
  easeInQuad = 0,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  punch,
};

// Number of curves; valid numbers are 0 .. easeCount - 1.
inline constexpr int easeCount = 33;

// The curve's name as scene data writes it ("easeInQuad"); empty for a value outside the list.
std::string_view easeName(EaseType type);
// The curve of that name, letter case ignored; nothing for an unknown name.
std::optional<EaseType> easeFromName(std::string_view name);
// The curve of that number; linear for a number outside 0 .. easeCount - 1.
EaseType easeFromNumber(int number);

// The value at time t (clamped to 0..1) between start and end. Every curve gives start at t = 0
// and end at t = 1, except punch, which shakes around start and comes back to it.
float ease(EaseType type, float start, float end, float t);

// The punch curve alone: an offset that kicks out by about `amplitude` and dies back to zero,
// exactly 0 at t = 0 and t = 1.
float punchCurve(float amplitude, float t);

}  // namespace tween
