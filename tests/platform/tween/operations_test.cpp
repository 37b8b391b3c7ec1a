// The tween operations as the game calls them, stepped frame by frame on a small scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/tween/tween.h"
#include "scene_fixture.h"

namespace tween {
namespace {

using engine::Quat;
using engine::Vec3;
using tween_testing::kFrame;
using tween_testing::near;
using tween_testing::TweenScene;

using Operations = TweenScene;

// Checks that a rotation target is an angle in the world, not one relative to the parent, and that
// the spring passes it on the way.
TEST_F(Operations, RotateToSpringOvershootsThenSettlesOnTheWorldAngle) {
  // The catapult arm sits under a tilted parent; the swing is to 90 degrees in the world.
  engine::GameObject* catapult = rt.createObject("catapult");
  catapult->transform().setEulerAngles({0, 0, 30});
  object->setParent(catapult);
  rotateTo(*object, Args().set("z", 90).set("time", 1).set("EaseType", "spring"));

  float furthest = 0;
  // Fifty frames of 0.02 s make up the one second. Adding 0.02f repeatedly need not reach exactly
  // 1, so one more frame follows before the end is checked.
  for (int frame = 0; frame < 50; ++frame) {
    rt.frame(kFrame);
    furthest = std::max(furthest, object->transform().eulerAngles().z);
  }
  rt.frame(kFrame);
  EXPECT_GT(furthest, 91.0f);
  EXPECT_TRUE(near(object->transform().eulerAngles(), {0, 0, 90}));
  // The parent is tilted by 30 degrees, so a world angle of 90 leaves 60 for the object itself.
  EXPECT_TRUE(near(object->transform().localEulerAngles(), {0, 0, 60}));
  EXPECT_FALSE(isTweening(*object));
}

TEST_F(Operations, MoveFromJumpsDownAndSpringsBackToItsPlace) {
  object->transform().setPosition({4, 10, 250});
  // The ease may be given by number as well as by name, and 22 is spring. Only y is given, so x
  // and z keep their place.
  moveFrom(*object, Args().set("y", 10 - 0.35f).set("time", 1.0f).set("EaseType", 22));
  EXPECT_TRUE(near(object->transform().position(), {4, 9.65f, 250}));  // at once, not next frame

  run(0.5f);
  EXPECT_GT(object->transform().position().y, 9.65f);
  // With the 25 frames before, these 26 make 51: one second and a spare frame for rounding.
  run(0.52f);
  EXPECT_TRUE(near(object->transform().position(), {4, 10, 250}));
  EXPECT_FALSE(isTweening(*object));
}

// Follows the move over many cycles of 2 s, to show that it neither drifts nor ends.
TEST_F(Operations, PingPongMoveSinksThreeAndRisesBackForever) {
  object->transform().setPosition({2, 60, 0});
  moveTo(*object,
         Args().set("y", 57.0f).set("EaseType", "linear").set("LoopType", "pingPong").set("Time", 1.0f));
  const struct {
    float at;
    float y;
  } marks[] = {{0.5f, 58.5f}, {1.0f, 57}, {1.5f, 58.5f}, {2.0f, 60}, {3.0f, 57}, {20.0f, 60}, {41.0f, 57}};
  float now = 0;
  for (const auto& mark : marks) {
    // The marks are times since the start, so each step runs only the difference from the one
    // before. At 41 s the move is halfway through its 21st cycle, hence at the bottom.
    run(mark.at - now);
    now = mark.at;
    // One frame moves the object by 0.06, so this tolerance would reveal a single frame too many
    // or too few.
    EXPECT_NEAR(object->transform().position().y, mark.y, 2e-3f) << "after " << mark.at << " s";
    EXPECT_FLOAT_EQ(object->transform().position().x, 2);
  }
  EXPECT_TRUE(isTweening(*object));
}

TEST_F(Operations, PunchScaleSwellsAndReturnsToTheOriginalScale) {
  object->transform().setLocalScale({1, 1, 1});
  // The ease given here is spring, yet the scale must still come back to its start, as a punch
  // does.
  punchScale(*object, Args().set("x", 0.2f).set("y", 0.2f).set("time", 0.5f).set("EaseType", "spring"));
  float furthest = 0;
  for (int frame = 0; frame < 26; ++frame) {
    rt.frame(kFrame);
    Vec3 s = object->transform().localScale();
    furthest = std::max(furthest, std::fabs(s.x - 1));
    // Equal amounts on x and y must swing together, and z, which has no amount, must not move.
    EXPECT_FLOAT_EQ(s.x, s.y);
    EXPECT_FLOAT_EQ(s.z, 1);
  }
  EXPECT_GT(furthest, 0.05f);
  // The comparison is exact, so the last frame has to restore the scale and not merely come close.
  EXPECT_EQ(object->transform().localScale(), Vec3::one());
  EXPECT_FALSE(isTweening(*object));
}

TEST_F(Operations, ToFromAddAndByOnEachProperty) {
  // One row per call: the operation, its arguments, the property to read afterwards and its final
  // value. Add sums (scale x 1 + 0.5 = 1.5), while scaleBy multiplies (scale y 2 * 3 = 6).
  // rotateBy counts whole turns, so 0.25 is 90 degrees. The From operations end at the values the
  // object already had.
  struct Case {
    const char* name;
    void (*op)(engine::GameObject&, const Args&);
    Args args;
    Vec3 (*read)(const engine::GameObject&);
    Vec3 expected;
  };
  // These lambdas capture nothing, which is what lets them convert to the plain function pointer
  // in Case.
  auto scale = [](const engine::GameObject& o) { return o.transform().localScale(); };
  auto position = [](const engine::GameObject& o) { return o.transform().position(); };
  auto euler = [](const engine::GameObject& o) { return o.transform().eulerAngles(); };
  // The object starts at position (1, 2, 3), scale (1, 2, 1) and rotation (0, 0, 0).
  const Case cases[] = {
      {"scaleTo axis", scaleTo, Args().set("y", 4), scale, {1, 4, 1}},
      {"scaleTo vector", scaleTo, Args().set("scale", Vec3{3, 3, 3}).set("x", 9), scale, {3, 3, 3}},
      {"scaleFrom", scaleFrom, Args().set("x", 5), scale, {1, 2, 1}},
      {"scaleAdd", scaleAdd, Args().set("x", 0.5f).set("z", -0.5f), scale, {1.5f, 2, 0.5f}},
      {"scaleBy", scaleBy, Args().set("y", 3), scale, {1, 6, 1}},
      {"scaleBy vector", scaleBy, Args().set("amount", Vec3{2, 0.5f, 2}), scale, {2, 1, 2}},
      {"moveTo", moveTo, Args().set("x", -4).set("z", 8), position, {-4, 2, 8}},
      {"moveFrom", moveFrom, Args().set("position", Vec3{9, 9, 9}), position, {1, 2, 3}},
      {"moveAdd", moveAdd, Args().set("amount", Vec3{1, 1, 1}), position, {2, 3, 4}},
      {"moveBy", moveBy, Args().set("y", -2), position, {1, 0, 3}},
      {"rotateTo", rotateTo, Args().set("y", 270), euler, {0, 270, 0}},
      {"rotateFrom", rotateFrom, Args().set("x", 45), euler, {0, 0, 0}},
      {"rotateAdd", rotateAdd, Args().set("y", 90), euler, {0, 90, 0}},
      {"rotateBy", rotateBy, Args().set("z", 0.25f), euler, {0, 0, 90}},
  };
  for (const Case& c : cases) {
    // Each case has its own object, so no tween or value carries over from the one before.
    engine::GameObject* o = rt.createObject(c.name);
    o->transform().setPosition({1, 2, 3});
    o->transform().setLocalScale({1, 2, 1});
    // The cases are const, so the time is added to a copy of their arguments.
    c.op(*o, Args(c.args).set("time", 0.4f));
    run(0.42f);
    EXPECT_TRUE(near(c.read(*o), c.expected)) << c.name;
    EXPECT_FALSE(isTweening(*o)) << c.name;
  }
}

TEST_F(Operations, RotateToTurnsTheShorterWayRound) {
  object->transform().setEulerAngles({0, 350, 0});
  // The short way from 350 to 10 is 20 degrees forwards, so half the time gives 360, which reads
  // as 0.
  rotateTo(*object, Args().set("y", 10).set("time", 1).set("EaseType", "linear"));
  run(0.5f);
  EXPECT_NEAR(object->transform().eulerAngles().y, 0, 1e-2f);  // through 0, not back through 180
}

TEST_F(Operations, RotateByTurnsAWholeTurnThroughHalfway) {
  // The amount is one whole turn. Its first and last rotations are the same, so a tween that only
  // blended between those two would not move at all.
  rotateBy(*object, Args().set("y", 1).set("time", 1).set("EaseType", "linear"));
  run(0.5f);
  EXPECT_NEAR(object->transform().eulerAngles().y, 180, 1e-2f);
  run(0.52f);
  // A full turn may read as an angle near 0 or near 360, so the direction the object faces is
  // compared instead.
  EXPECT_TRUE(near(object->transform().rotation() * Vec3::forward(), Vec3::forward()));
}

TEST_F(Operations, PunchAndShakeOfPositionAndRotationComeBackToRest) {
  object->transform().setPosition({5, 5, 5});
  object->transform().setEulerAngles({0, 40, 0});
  engine::GameObject* other = rt.createObject("other");
  // The punch drives the position and the shake the rotation of one object at the same time, so
  // neither may disturb the other.
  punchPosition(*object, Args().set("y", 1).set("time", 0.5f));
  shakeRotation(*object, Args().set("amount", Vec3{10, 10, 10}).set("time", 0.5f));
  shakePosition(*other, Args().set("x", 2).set("time", 0.5f));
  bool moved = false, turned = false, shook = false;
  for (int frame = 0; frame < 26; ++frame) {
    rt.frame(kFrame);
    moved = moved || std::fabs(object->transform().position().y - 5) > 0.05f;
    turned = turned || !near(object->transform().eulerAngles(), {0, 40, 0}, 0.5f);
    shook = shook || std::fabs(other->transform().position().x) > 0.05f;
    // A shake never leaves its amount on either side. This object rests at 0, so its position is
    // the offset itself.
    EXPECT_LE(std::fabs(other->transform().position().x), 2.0f);
  }
  // Without this, operations that did nothing would pass the checks for coming back to rest.
  EXPECT_TRUE(moved && turned && shook);
  EXPECT_TRUE(near(object->transform().position(), {5, 5, 5}));
  EXPECT_TRUE(near(object->transform().eulerAngles(), {0, 40, 0}));
  EXPECT_TRUE(near(other->transform().position(), {0, 0, 0}));
}

TEST_F(Operations, ShakeReplaysExactlyWithTheSameSeed) {
  // Each trace uses a runtime of its own, which hides the fixture's, so the seed is all that
  // differs between two traces.
  auto shakeTrace = [](std::uint32_t seed) {
    engine::Runtime rt(seed);
    engine::GameObject* o = rt.createObject("o");
    shakePosition(*o, Args().set("amount", Vec3{1, 1, 1}).set("time", 0.2f));
    std::vector<float> trace;
    for (int i = 0; i < 10; ++i) {
      rt.frame(kFrame);
      trace.push_back(o->transform().position().x);
    }
    return trace;
  };
  EXPECT_EQ(shakeTrace(3), shakeTrace(3));
  EXPECT_NE(shakeTrace(3), shakeTrace(4));
}

TEST_F(Operations, PathMovementPassesThroughEveryPoint) {
  const std::vector<Vec3> ring = {{0, 0, 10}, {10, 5, 20}, {0, 0, 30}};
  // The path is stored in the runtime under its name. The span found is copied into the arguments
  // below as a vector.
  registerPath(rt, "ring", ring);
  std::span<const Vec3> found = findPath(rt, "ring");
  ASSERT_EQ(found.size(), 3u);

  // From where it stands, one second per stretch.
  moveTo(*object, Args()
                      .set("path", std::vector<Vec3>(found.begin(), found.end()))
                      .set("time", 3)
                      .set("EaseType", "linear"));
  for (const Vec3& point : ring) {
    run(1.0f);
    // The start and three points make three stretches, so each of the three seconds must end on a
    // point.
    EXPECT_TRUE(near(object->transform().position(), point, 2e-3f));
  }
  rt.frame(kFrame);
  EXPECT_FALSE(isTweening(*object));
}

TEST_F(Operations, UnknownOrEmptyPathMovesNothingAndSaysSo) {
  EXPECT_TRUE(findPath(rt, "nowhere").empty());
  object->transform().setPosition({1, 1, 1});
  // The empty path takes precedence over x, so the object must not set off for 5.
  moveTo(*object, Args().set("path", std::vector<Vec3>{}).set("x", 5));
  run(1.1f);
  EXPECT_TRUE(near(object->transform().position(), {1, 1, 1}));
  EXPECT_TRUE(rt.log().contains("moveTo on \"target\": the path has no points"));
}

TEST_F(Operations, RegisteringANameAgainReplacesItsPath) {
  registerPath(rt, "p", {{1, 0, 0}});
  registerPath(rt, "p", {{2, 0, 0}, {3, 0, 0}});
  // A second registration that appended would give three points here.
  ASSERT_EQ(findPath(rt, "p").size(), 2u);
  EXPECT_EQ(findPath(rt, "p")[0], (Vec3{2, 0, 0}));
}

TEST_F(Operations, UpdateOperationsCloseInWithoutOvershootAndHoldWhenPaused) {
  object->transform().setEulerAngles({0, 350, 0});
  // The scale starts at 1 and the target is 5, so the first gap must already be smaller than 4.
  float lastGap = 4;
  for (int frame = 0; frame < 60; ++frame) {
    // The frame comes before the updates, because they take their step from the time of the
    // current frame.
    rt.frame(kFrame);
    scaleUpdate(*object, Args().set("x", 5).set("time", 1));
    moveUpdate(*object, Args().set("position", Vec3{0, 3, 0}).set("time", 1));
    rotateUpdate(*object, Args().set("y", 20).set("time", 1));
    float gap = 5 - object->transform().localScale().x;
    EXPECT_GE(gap, 0);
    EXPECT_LT(gap, lastGap);
    lastGap = gap;
    float yaw = object->transform().eulerAngles().y;
    // Going from 350 up to 20 passes through 0, so an angle strictly between 20 and 350 means a
    // turn the other way.
    EXPECT_TRUE(yaw >= 350 || yaw <= 20) << "turned the long way: " << yaw;
  }
  EXPECT_NEAR(object->transform().localScale().x, 5, 1e-3f);
  EXPECT_TRUE(near(object->transform().position(), {0, 3, 0}));
  EXPECT_NEAR(object->transform().eulerAngles().y, 20, 1e-2f);

  // At time scale 0 a frame has no scaled time, so the update closes none of the gap. With
  // ignoretimescale it goes by real time and moves.
  rt.setTimeScale(0);
  rt.frame(kFrame);
  scaleUpdate(*object, Args().set("x", 1));
  EXPECT_NEAR(object->transform().localScale().x, 5, 1e-3f);
  scaleUpdate(*object, Args().set("x", 1).set("ignoretimescale", true));
  EXPECT_LT(object->transform().localScale().x, 5);
}

TEST_F(Operations, LargerTimeMakesTheUpdateMoreSluggish) {
  engine::GameObject* quick = rt.createObject("quick");
  rt.frame(kFrame);
  // Both objects start at 0 and get one update in the same frame, so only the time given can make
  // their steps differ.
  moveUpdate(*quick, Args().set("x", 10).set("time", 0.5f));
  moveUpdate(*object, Args().set("x", 10).set("time", 4));
  EXPECT_GT(quick->transform().position().x, object->transform().position().x);
  EXPECT_GT(object->transform().position().x, 0);
}

}  // namespace
}  // namespace tween
