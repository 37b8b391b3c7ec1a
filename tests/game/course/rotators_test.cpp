// Turning props: Rotator about its own y (negative for good once asked), Rotate at 100°/s about
// the vertical overwriting any other turn, RotateSample at its own rates about its own axes.

#include <gtest/gtest.h>

#include <cmath>

#include "course_fixture.h"
#include "game/course/rotators.h"

namespace {

using course_test::Fixture;
using engine::Quat;
using engine::Vec3;

// The angle in degrees between two orientations.
float angleBetween(Quat a, Quat b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2 * std::acos(std::fmin(1.f, d)) * 180 / 3.14159265f;
}

TEST(Rotator, TurnsAboutItsOwnYAtItsSpeed) {
  Fixture f;
  engine::GameObject* o = f.make("sails");
  o->transform().setLocalEulerAngles({0, 0, 90});  // its y lies along the world's x
  auto* r = o->addComponent<Rotator>();
  r->speed = 45;
  f.seconds(1);
  Quat expected = Quat::euler(0, 0, 90) * Quat::angleAxis(45, Vec3::up());
  EXPECT_LT(angleBetween(o->transform().rotation(), expected), 1.5f);
  EXPECT_EQ(r->x, 1);
}

TEST(Rotator, OnceNegativeItKeepsTurningTheOtherWay) {
  Fixture f;
  engine::GameObject* o = f.make("spinner");
  auto* r = o->addComponent<Rotator>();
  r->speed = 90;
  f.seconds(1);  // +90
  r->isNegetive = true;
  f.frames(1);
  r->isNegetive = false;  // cleared again: the sign stays negative
  f.seconds(1);
  EXPECT_EQ(r->x, -1);
  // +90 − 90 − one frame's 1.8: just short of where it began.
  EXPECT_LT(angleBetween(o->transform().rotation(), Quat::angleAxis(-1.8f, Vec3::up())), 1.5f);
}

TEST(Rotate, TurnsAtAHundredDegreesASecondAndOverwritesOtherTurns) {
  Fixture f;
  engine::GameObject* o = f.make("prop");
  o->transform().setEulerAngles({0, 30, 0});
  o->addComponent<Rotate>();
  f.frames(1);  // start hook keeps 30, the first frame adds 2
  o->transform().setEulerAngles({45, 0, 10});  // undone at the next frame
  f.seconds(0.5f);
  EXPECT_LT(angleBetween(o->transform().rotation(), Quat::euler(0, 30 + 2 + 50, 0)), 1.5f);
}

TEST(RotateSample, TurnsAboutItsOwnAxesAtItsRates) {
  Fixture f;
  engine::GameObject* o = f.make("coin");
  o->addComponent<RotateSample>()->dir = {0, 120, 0};
  f.seconds(1.5f);
  EXPECT_LT(angleBetween(o->transform().rotation(), Quat::angleAxis(180, Vec3::up())), 1.5f);
}

}  // namespace
