#pragma once
// A runtime with one object to tween, stepped in fixed frames of 0.02 s.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"

namespace tween_testing {

inline constexpr float kFrame = 0.02f;

class TweenScene : public ::testing::Test {
 protected:
  // Steps whole frames covering `seconds`.
  void run(float seconds) {
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) rt.frame(kFrame);
  }

  engine::Runtime rt{7};
  engine::GameObject* object = rt.createObject("target");
};

// Vectors equal within `tolerance` on every axis.
inline ::testing::AssertionResult near(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
         << expected.y << ", " << expected.z << ")";
}

}  // namespace tween_testing
