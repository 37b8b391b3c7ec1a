/*
 * Checks the easing curves and the two-way mapping between their names and numbers. The name tests
 * compare the mapping with one expected table in number order. Several curve tests sweep each
 * number below easeCount, so a curve added to the list is checked for its ends, its continuity and
 * its scaling without a new test. Punch returns to its start value, so the sweeps over the ends
 * expect a different end for it. Features that such a sweep can't pin down, such as overshoot and
 * settling, are found by sampling single curves finely.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tween {
namespace {

// The numbers are stored in scene data, so each name must keep its number.
constexpr std::array<std::string_view, easeCount> kExpectedNames = {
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

TEST(EaseNames, EveryNumberHasItsNameBothWays) {
  for (int n = 0; n < easeCount; ++n) {
    // If easeCount grows and the table doesn't, the last entry is an empty view. The lookup by
    // name then fails here, because an empty name is refused.
    std::string_view name = kExpectedNames[static_cast<std::size_t>(n)];
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(easeName(static_cast<EaseType>(n)), name);
    EXPECT_EQ(easeFromNumber(n), static_cast<EaseType>(n));
    // This must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(easeFromName(name).has_value());
    EXPECT_EQ(static_cast<int>(*easeFromName(name)), n);
  }
  // The loop only ties numbers to strings. These lines also tie the enumerators to their numbers:
  // counting from 0, linear follows seven groups of three, so it is 21.
  EXPECT_EQ(static_cast<int>(EaseType::linear), 21);
  EXPECT_EQ(static_cast<int>(EaseType::spring), 22);
  EXPECT_EQ(static_cast<int>(EaseType::punch), 32);
}

TEST(EaseNames, NamesIgnoreLetterCaseAndUnknownsAreRefused) {
  EXPECT_EQ(easeFromName("SPRING"), EaseType::spring);
  EXPECT_EQ(easeFromName("easeinoutback"), EaseType::easeInOutBack);
  EXPECT_FALSE(easeFromName("").has_value());
  // One name is a known name with a letter added and the other is one cut short, so a lookup that
  // matched only a prefix would fail.
  EXPECT_FALSE(easeFromName("springy").has_value());
  EXPECT_FALSE(easeFromName("easeInQua").has_value());
}

TEST(EaseNames, NumbersOutsideTheListFallBackToLinear) {
  // The valid numbers are 0 to 32, so -1 and 33 are the nearest ones outside on either side.
  for (int n : {-1, 33, 1000}) EXPECT_EQ(easeFromNumber(n), EaseType::linear) << n;
  EXPECT_EQ(easeName(static_cast<EaseType>(33)), "");
}

TEST(EaseCurves, EveryCurveStartsAtStartAndEndsAtEnd) {
  struct Range { float start, end; };
  // The ranges cover the plain unit case, a start below zero, an end below the start, and a range
  // of no length.
  for (Range r : {Range{0, 1}, Range{-3, 7.5f}, Range{10, 2}, Range{4, 4}}) {
    for (int n = 0; n < easeCount; ++n) {
      auto type = static_cast<EaseType>(n);
      SCOPED_TRACE(std::string(easeName(type)) + " " + std::to_string(r.start) + ".." +
                   std::to_string(r.end));
      // Punch swings out and comes back, so at time 1 it stands at the start of the range.
      float expectedEnd = type == EaseType::punch ? r.start : r.end;
      EXPECT_FLOAT_EQ(ease(type, r.start, r.end, 0), r.start);
      EXPECT_FLOAT_EQ(ease(type, r.start, r.end, 1), expectedEnd);
      // Time outside 0..1 holds at the nearer end instead of running off the curve.
      EXPECT_FLOAT_EQ(ease(type, r.start, r.end, -0.5f), r.start);
      EXPECT_FLOAT_EQ(ease(type, r.start, r.end, 1.5f), expectedEnd);
    }
  }
}

TEST(EaseCurves, CurvesAreContinuousNearTheirEnds) {
  // A curve that jumped at either end would make a finished tween snap. The circ curves are
  // steep at one end, hence the very small step.
  for (int n = 0; n < easeCount; ++n) {
    auto type = static_cast<EaseType>(n);
    SCOPED_TRACE(std::string(easeName(type)));
    float end = type == EaseType::punch ? 0.0f : 1.0f;
    // A quarter circle lies about sqrt(2 * step) from its steep end. A step of 1e-6 gives about
    // 0.0014, inside the 0.01 allowed, while 1e-3 would give about 0.045 and fail.
    EXPECT_NEAR(ease(type, 0, 1, 1e-6f), 0, 0.01f);
    EXPECT_NEAR(ease(type, 0, 1, 1 - 1e-6f), end, 0.01f);
  }
}

TEST(EaseCurves, KnownMidpoints) {
  struct Case { EaseType type; float t; float expected; };
  // The values follow from the formulas: easeInOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
  // easeInExpo at 0.5 is 2 to the power -5, or 1/32. The first arc of easeOutBounce touches 1 at 1
  // / 2.75.
  const Case cases[] = {
      {EaseType::linear, 0.25f, 0.25f},         {EaseType::easeInQuad, 0.5f, 0.25f},
      {EaseType::easeOutQuad, 0.5f, 0.75f},     {EaseType::easeInOutQuad, 0.25f, 0.125f},
      {EaseType::easeInCubic, 0.5f, 0.125f},    {EaseType::easeOutCubic, 0.5f, 0.875f},
      {EaseType::easeInQuart, 0.5f, 0.0625f},   {EaseType::easeInQuint, 0.5f, 0.03125f},
      {EaseType::easeInOutCubic, 0.5f, 0.5f},   {EaseType::easeInOutSine, 0.5f, 0.5f},
      {EaseType::easeInExpo, 0.5f, 1.0f / 32},  {EaseType::easeOutExpo, 0.5f, 1 - 1.0f / 32},
      {EaseType::easeOutBounce, 1 / 2.75f, 1},  {EaseType::easeInOutBounce, 0.5f, 0.5f},
      {EaseType::easeInOutCirc, 0.5f, 0.5f},    {EaseType::easeInOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ease(c.type, 0, 1, c.t), c.expected, 1e-5f) << easeName(c.type) << " at " << c.t;
  }
}

TEST(EaseCurves, ScalesWithTheRangeAndRunsBackwards) {
  // Easing from 10 to 2 mirrors easing from 0 to 1, stretched by -8.
  for (int n = 0; n < easeCount; ++n) {
    auto type = static_cast<EaseType>(n);
    for (float t : {0.1f, 0.37f, 0.8f}) {
      // With linear at 0.1 both sides give 10 - 0.8 = 9.2. Punch needs no special case, as its
      // offset from the start scales in the same way.
      EXPECT_NEAR(ease(type, 10, 2, t), 10 - 8 * ease(type, 0, 1, t), 1e-4f) << easeName(type);
    }
  }
}

TEST(EaseCurves, SpringOvershootsThenSettles) {
  float highest = 0;
  float highestAt = 0;
  for (int i = 0; i <= 1000; ++i) {
    float t = i / 1000.0f;
    float v = ease(EaseType::spring, 0, 1, t);
    if (v > highest) { highest = v; highestAt = t; }
  }
  EXPECT_GT(highest, 1.02f);
  EXPECT_LT(highest, 1.5f);
  // The peak must come before the final tenth, which leaves time for the swing to die down.
  EXPECT_LT(highestAt, 0.9f);
  // After the swing it settles: close to the end well before the last moment.
  EXPECT_NEAR(ease(EaseType::spring, 0, 1, 0.95f), 1, 0.05f);
}

TEST(EaseCurves, BackAndElasticLeaveTheRangeBounceDoesNot) {
  auto extremes = [](EaseType type) {
    // The extremes begin at the ends of the range, so a curve that stays inside reports exactly 0
    // and 1.
    float lo = 0, hi = 1;
    for (int i = 0; i <= 1000; ++i) {
      float v = ease(type, 0, 1, i / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_LT(extremes(EaseType::easeInBack).first, -0.05f);
  EXPECT_GT(extremes(EaseType::easeOutBack).second, 1.05f);
  EXPECT_GT(extremes(EaseType::easeOutElastic).second, 1.1f);
  EXPECT_LT(extremes(EaseType::easeInElastic).first, -0.1f);
  auto bounce = extremes(EaseType::easeOutBounce);
  EXPECT_GE(bounce.first, 0);
  // The bounce touches 1 several times, so rounding may lift it a hair above.
  EXPECT_LE(bounce.second, 1 + 1e-6f);
}

TEST(EaseCurves, PunchKicksOutAndComesBackToStart) {
  float furthest = 0;
  // Subtracting the start of 5 leaves the offset, where 1 is the full amount. Both ends are
  // skipped, as the curve is at rest there.
  for (int i = 1; i < 100; ++i) furthest = std::max(furthest, ease(EaseType::punch, 5, 6, i / 100.0f) - 5);
  EXPECT_GT(furthest, 0.3f);
  EXPECT_LE(furthest, 1.0f);
  EXPECT_FLOAT_EQ(ease(EaseType::punch, 5, 6, 1), 5);
  EXPECT_NEAR(ease(EaseType::punch, 5, 6, 0.9f), 5, 0.01f);
}

}  // namespace
}  // namespace tween
