/*
 * Tests a bag of named, typed values that configures a tween. Setters chain to fill it, and
 * getters look a key up without regard to case, returning a default when the key is missing or its
 * value has an unsuitable type. On top of these, some getters build axes, easing and loop settings
 * from several accepted forms. Bad input is never an error here; it leads to the fallback.
 */
#include "platform/tween/args.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tween {
namespace {

using engine::Vec3;

TEST(Args, BuilderStoresTypedValuesAndKeysIgnoreCase) {
  Args args = Args().set("x", 0.2f).set("Time", 1).set("islocal", true).set("EaseType", "spring")
                  .set("position", Vec3{1, 2, 3});
  EXPECT_EQ(args.size(), 5u);
  EXPECT_TRUE(args.has("X"));
  EXPECT_TRUE(args.has(key::time));
  EXPECT_FLOAT_EQ(args.getFloat("x"), 0.2f);
  EXPECT_FLOAT_EQ(args.getFloat("time"), 1.0f);  // an int reads as a float
  EXPECT_EQ(args.getInt("TIME"), 1);
  EXPECT_TRUE(args.getBool("IsLocal"));
  EXPECT_EQ(args.getString("easetype"), "spring");
  EXPECT_EQ(args.getVec3("Position"), (Vec3{1, 2, 3}));
}

// The second key differs only in case, so it must replace the entry; a size of two would mean that
// both were kept.
TEST(Args, SettingAKeyAgainReplacesItWhateverTheCase) {
  Args args;
  args.set("Time", 1.0).set("time", 2.5);
  EXPECT_EQ(args.size(), 1u);
  EXPECT_FLOAT_EQ(args.getFloat("TIME"), 2.5f);
  args.set("time", "slow");
  EXPECT_EQ(args.getFloat("time", 9), 9);  // now a string: numeric getters fall back
}

// Types are not converted freely: true is not read as an int or a string, and text is neither a
// number nor a bool. Without an explicit default, getFloat gives 0, and a missing path gives an
// empty list.
TEST(Args, MissingKeysAndWrongTypesGiveTheDefault) {
  Args args = Args().set("x", "left").set("y", true).set("delay", Vec3{1, 1, 1});
  EXPECT_FALSE(args.has("z"));
  EXPECT_EQ(args.find("z"), nullptr);
  EXPECT_FLOAT_EQ(args.getFloat("z", 4), 4);
  EXPECT_FLOAT_EQ(args.getFloat("x", 4), 4);
  EXPECT_EQ(args.getInt("y", 7), 7);
  EXPECT_FALSE(args.getBool("x"));
  EXPECT_EQ(args.getString("y", "none"), "none");
  EXPECT_EQ(args.getVec3("x", Vec3{0, 5, 0}), (Vec3{0, 5, 0}));
  EXPECT_FLOAT_EQ(args.getFloat("delay"), 0);
  EXPECT_TRUE(args.getPoints("path").empty());
  EXPECT_EQ(args.getObject<int>("x"), nullptr);
}

// Rounding would give 3 and -3, and rounding down would give -3 for the second value.
TEST(Args, FloatReadAsIntIsCutTowardsZero) {
  Args args = Args().set("a", 2.9f).set("b", -2.9f);
  EXPECT_EQ(args.getInt("a"), 2);
  EXPECT_EQ(args.getInt("b"), -2);
}

TEST(Args, PathPointsAndOpaqueObjects) {
  struct Clip { int id; };
  Clip clip{7};
  int calls = 0;
  Args args = Args()
                  .set("path", std::vector<Vec3>{{0, 0, 0}, {0, 5, 10}, {3, 0, 20}})
                  .setObject("Audioclip", &clip)
                  .setObject("oncomplete", std::function<void()>([&] { ++calls; }));
  ASSERT_EQ(args.getPoints("PATH").size(), 3u);
  EXPECT_EQ(args.getPoints("path")[1], (Vec3{0, 5, 10}));
  // The stored value is itself a pointer, so getObject returns a pointer to that pointer, and
  // reading the id takes two steps.
  const Clip* const* held = args.getObject<Clip*>("audioclip");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ((*held)->id, 7);
  EXPECT_EQ(args.getObject<const Clip*>("audioclip"), nullptr);  // the exact type is needed
  const auto* done = args.getObject<std::function<void()>>(key::onComplete);
  ASSERT_NE(done, nullptr);
  (*done)();
  EXPECT_EQ(calls, 1);
}

// Axes that are not given come from base: setting only y to 9 over (1, 2, 3) gives (1, 9, 3).
TEST(Args, AxesFromTheWholeVectorOrTheAxesGiven) {
  const Vec3 base{1, 2, 3};
  EXPECT_EQ(Args().set("Y", 9).getAxes("position", base), (Vec3{1, 9, 3}));
  EXPECT_EQ(Args().set("x", 0.5f).set("z", -1).getAxes("position", base), (Vec3{0.5f, 2, -1}));
  EXPECT_EQ(Args().getAxes("position", base), base);
  // The whole vector wins over single axes.
  EXPECT_EQ(Args().set("position", Vec3{7, 7, 7}).set("x", 0).getAxes("position", base), (Vec3{7, 7, 7}));
  // A whole vector of the wrong type is ignored, single axes still count.
  EXPECT_EQ(Args().set("amount", "big").set("y", 4).getAxes("amount", Vec3{}), (Vec3{0, 4, 0}));
}

// Names match in any case, and a number must be whole and name an existing entry. So 22.0 is
// accepted, while 21.5, -1 and 33 are not; unlike getInt, nothing is cut to fit.
TEST(Args, EaseFromNameNumberOrEnum) {
  struct Case { Args args; EaseType expected; };
  const Case cases[] = {
      {Args().set("EaseType", "spring"), EaseType::spring},
      {Args().set("easetype", "EASEOUTBOUNCE"), EaseType::easeOutBounce},
      {Args().set("EaseType", 21), EaseType::linear},
      {Args().set("EaseType", 22.0f), EaseType::spring},
      {Args().set("EaseType", EaseType::punch), EaseType::punch},
      // Unusable values keep the fallback instead of guessing.
      {Args(), EaseType::easeOutExpo},
      {Args().set("EaseType", "bouncy"), EaseType::easeOutExpo},
      {Args().set("EaseType", 33), EaseType::easeOutExpo},
      {Args().set("EaseType", -1), EaseType::easeOutExpo},
      {Args().set("EaseType", 21.5f), EaseType::easeOutExpo},
      {Args().set("EaseType", true), EaseType::easeOutExpo},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.args.getEase(EaseType::easeOutExpo), c.expected) << easeName(c.expected);
  }
}

// Follows the same rules as the easing, but getLoop takes no fallback here and answers none for
// missing or unusable values.
TEST(Args, LoopFromNameNumberOrEnum) {
  struct Case { Args args; LoopType expected; };
  const Case cases[] = {
      {Args().set("LoopType", "pingPong"), LoopType::pingPong},
      {Args().set("looptype", "LOOP"), LoopType::loop},
      {Args().set("LoopType", 2), LoopType::pingPong},
      {Args().set("LoopType", 1.0f), LoopType::loop},
      {Args().set("LoopType", LoopType::loop), LoopType::loop},
      {Args(), LoopType::none},
      {Args().set("LoopType", "forever"), LoopType::none},
      {Args().set("LoopType", 3), LoopType::none},
  };
  for (const Case& c : cases) EXPECT_EQ(c.args.getLoop(), c.expected) << loopName(c.expected);
}

}  // namespace
}  // namespace tween
