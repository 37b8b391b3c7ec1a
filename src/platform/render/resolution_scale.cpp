#include "platform/render/resolution_scale.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// Scales are kept to twentieths, so a small wobble in the measure never resizes the target.
constexpr float kGrain = 0.05f;

float toGrain(float scale) { return std::floor(scale / kGrain + 1e-3f) * kGrain; }

}  // namespace

ResolutionScale nextScale(ResolutionScale s, float frameSeconds, const ScalePolicy& policy) {
  float highest = std::clamp(policy.highest, kGrain, 1.0f);
  float lowest = std::min(policy.lowest, highest);
  s.scale = std::clamp(s.scale, lowest, highest);
  if (!(frameSeconds > 0) || frameSeconds > policy.hitchAbove) return s;

  s.periodSeconds += frameSeconds;
  ++s.periodFrames;
  if (s.periodSeconds < policy.period) return s;
  float seconds = s.periodSeconds;
  float average = seconds / static_cast<float>(s.periodFrames);
  s.periodSeconds = 0;
  s.periodFrames = 0;

  if (average > policy.budget * policy.slowAbove) {
    // The fill cost goes with the area, the square of the scale; at least one grain down.
    float fits = s.scale * std::sqrt(policy.budget / average);
    s.scale = std::max(lowest, std::min(toGrain(fits), s.scale - kGrain));
    if (s.tryingUp) s.wait = std::min(s.wait * 2, policy.longestWait);
    s.tryingUp = false;
    s.metFor = 0;
  } else if (average <= policy.budget * policy.metUpTo) {
    // The wait is not shortened again when a step up is borne out: a level that once failed
    // would be tried again soon after and fail again.
    s.tryingUp = false;
    s.metFor += seconds;
    if (s.metFor >= s.wait && s.scale < highest) {
      s.scale = std::min(highest, toGrain(s.scale + policy.step + 1e-3f));
      s.tryingUp = true;
      s.metFor = 0;
    }
  } else {
    // Between the two: the scale holds where it is.
    s.tryingUp = false;
    s.metFor = 0;
  }
  return s;
}

float scaleFloor(float pixels) {
  constexpr float kHalf = 0.5f, kMush = 0.35f;
  if (!(pixels > 0)) return kHalf;
  return std::clamp(toGrain(std::sqrt(kFewestScenePixels / pixels)), kMush, kHalf);
}

float scaleCeiling(float pixelRatio) {
  if (!(pixelRatio > kMaxPixelRatio)) return 1;
  return kMaxPixelRatio / pixelRatio;
}

}  // namespace render
