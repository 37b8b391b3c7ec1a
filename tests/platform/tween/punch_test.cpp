#include "platform/tween/punch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tween {
namespace {

using engine::Vec3;

TEST(Punch, SwingsOnTheGivenAxesAndComesBackToZero) {
  Vec3 amount{0.2f, 0.2f, 0};
  EXPECT_EQ(punchOffset(amount, 0), Vec3{});
  EXPECT_EQ(punchOffset(amount, 1), Vec3{});
  float furthest = 0;
  for (int i = 1; i < 100; ++i) {
    Vec3 o = punchOffset(amount, i / 100.0f);
    EXPECT_EQ(o.z, 0);
    EXPECT_FLOAT_EQ(o.x, o.y);
    furthest = std::max(furthest, std::fabs(o.x));
  }
  EXPECT_GT(furthest, 0.05f);
  EXPECT_LE(furthest, 0.2f);
  // The swing dies down: the last tenth stays close to rest.
  EXPECT_LT(std::fabs(punchOffset(amount, 0.9f).x), 0.01f);
}

// A seeded source, as a replayable run would pass in.
UnitRandom seeded(unsigned seed) {
  auto gen = std::make_shared<std::mt19937>(seed);
  return [gen] { return std::uniform_real_distribution<float>(0, 1)(*gen); };
}

TEST(Shake, StaysWithinAFadingAmplitudeAndEndsAtRest) {
  Vec3 amount{1, 2, 0};
  UnitRandom random = seeded(42);
  for (int i = 0; i <= 20; ++i) {
    float t = i / 20.0f;
    Vec3 o = shakeOffset(amount, t, random);
    EXPECT_LE(std::fabs(o.x), 1 * (1 - t) + 1e-6f);
    EXPECT_LE(std::fabs(o.y), 2 * (1 - t) + 1e-6f);
    EXPECT_EQ(o.z, 0);
  }
  EXPECT_EQ(shakeOffset(amount, 1, random), Vec3{});
}

TEST(Shake, SameSeedSameShake) {
  UnitRandom a = seeded(7), b = seeded(7);
  for (float t : {0.0f, 0.3f, 0.6f}) {
    EXPECT_EQ(shakeOffset({1, 1, 1}, t, a), shakeOffset({1, 1, 1}, t, b));
  }
  // Three draws per call, even for an axis with no amount, so the sources stay in step.
  UnitRandom c = seeded(7), d = seeded(7);
  shakeOffset({1, 0, 0}, 0.5f, c);
  shakeOffset({1, 1, 1}, 0.5f, d);
  EXPECT_EQ(c(), d());
}

}  // namespace
}  // namespace tween
