/*
 * Checks the engine's rotation and transform rules by pushing known vectors through them and
 * comparing the results within a small tolerance. The transform tests build a fresh Runtime, so no
 * objects carry over between them. Within a test the steps build on one another: later
 * expectations depend on the parent and child as the earlier calls left them.
 */
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"

using engine::Quat;
using engine::Runtime;
using engine::Vec3;

namespace {
void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Transform, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {0, 0, 90}, {350, 10, 5}, {80, 200, 0}};
  for (Vec3 e : cases) {
    Vec3 back = Quat::euler(e).eulerAngles();
    // Compares what the rotations do to a vector, not the angles, since different Euler triples
    // can describe the same rotation: 350 and -10 degrees are one turn. The vector has three
    // unequal components, so swapped axes show up.
    expectNear(Quat::euler(back) * Vec3{1, 2, 3}, Quat::euler(e) * Vec3{1, 2, 3});
  }
  expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
  expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
  expectNear(Quat::euler(-90, 0, 0) * Vec3::forward(), Vec3::up());
}

TEST(Transform, LocalAndWorldFollowTheParent) {
  Runtime rt;
  auto* parent = rt.createObject("parent");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  parent->transform().setLocalScale({2, 2, 2});
  auto* child = rt.createObject("child", parent);
  child->transform().setLocalPosition({0, 0, 1});
  // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the 90 degree yaw
  // turns it to (2, 0, 0), and the parent's position gives (12, 0, 0).
  expectNear(child->transform().position(), {12, 0, 0});
  child->transform().setPosition({10, 5, 0});
  // The inverse path: the world offset (0, 5, 0) is unaffected by yaw and is halved by the
  // parent's scale.
  expectNear(child->transform().localPosition(), {0, 2.5f, 0});

  unsigned long stamp = child->transform().worldStamp();
  parent->transform().setPosition({0, 0, 0});
  EXPECT_NE(child->transform().worldStamp(), stamp) << "a parent's move counts as the child's";

  child->setParent(nullptr);
  // Detaching keeps the world placement, so the inherited scale of 2 moves into the child's own
  // local scale.
  expectNear(child->transform().position(), {0, 5, 0});
  expectNear(child->transform().localScale(), {2, 2, 2});
}

TEST(Transform, LookAtAndRotate) {
  Runtime rt;
  auto* cam = rt.createObject("cam");
  cam->transform().setPosition({0, 4.05f, -9.96f});
  cam->transform().lookAt({0, 4.05f, 10});
  expectNear(cam->transform().forward(), Vec3::forward());
  cam->transform().lookAt({10, 4.05f, -9.96f});
  expectNear(cam->transform().forward(), Vec3::right());

  auto* prop = rt.createObject("prop");
  prop->transform().rotate({0, 45, 0});
  prop->transform().rotate({0, 45, 0});
  EXPECT_NEAR(prop->transform().eulerAngles().y, 90, 1e-3);
}

TEST(Transform, AngleHelpers) {
  EXPECT_NEAR(engine::lerpAngle(0, 270, 1), -90, 1e-4) << "the shorter way round";
  // The result is not wrapped: 350 plus half of the 20 degree gap is 360, not 0.
  EXPECT_NEAR(engine::lerpAngle(350, 10, 0.5f), 360, 1e-4);
  expectNear(engine::moveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3});
  // One unit remains and the step is 3, so the move stops at the target without overshooting.
  expectNear(engine::moveTowards({0, 0, 9}, {0, 0, 10}, 3), {0, 0, 10});
}
