/*
 * Moves an object, runs frames and counts the points its trail has laid, to pin down what bounds a
 * trail: its capacity, the lifetime of its points and being switched off. A position must be set
 * before the frame that is to sample it. Each test sets the lifetime so that only the limit it is
 * about can remove points.
 */
#include <gtest/gtest.h>

#include "platform/render/trail_renderer.h"
#include "platform/runtime/runtime.h"

using engine::Vec3;

namespace {
constexpr float kFrame = 1.0f / 60;
}

TEST(TrailRenderer, KeepsAtMostItsCapacityNewestPointsLast) {
  engine::Runtime rt;
  auto* ball = rt.createObject("ball");
  auto* trail = ball->addComponent<render::TrailRenderer>(8);
  trail->time = 100;  // nothing expires: only the capacity bounds the trail

  for (int i = 1; i <= 100; ++i) {
    ball->transform().setPosition({0, 0, static_cast<float>(i)});
    rt.frame(kFrame);
  }

  ASSERT_EQ(trail->pointCount(), 8u);
  EXPECT_EQ(trail->capacity(), 8u);
  // Of positions 1 to 100 the last eight remain, 93 to 100, with the oldest at index 0.
  EXPECT_EQ(trail->point(7).position, (Vec3{0, 0, 100}));
  EXPECT_EQ(trail->point(0).position, (Vec3{0, 0, 93}));
}

TEST(TrailRenderer, PointsFadeAfterTheirTimeAndStillObjectsLayOne) {
  engine::Runtime rt;
  auto* ball = rt.createObject("ball");
  auto* trail = ball->addComponent<render::TrailRenderer>();
  trail->time = 0.1f;

  for (int i = 1; i <= 60; ++i) {
    ball->transform().setPosition({0, 0, static_cast<float>(i)});
    rt.frame(kFrame);
  }
  // Points laid within the last 0.1 s: this frame's and the six before it.
  EXPECT_LE(trail->pointCount(), 7u);
  // Six frames make exactly 0.1 s, so rounding decides whether the oldest point still counts.
  EXPECT_GE(trail->pointCount(), 6u);

  // Half a second at rest, five times the lifetime, so every point laid on the way has expired.
  for (int i = 0; i < 30; ++i) rt.frame(kFrame);
  ASSERT_EQ(trail->pointCount(), 1u) << "a ball at rest keeps only the point where it is";
  EXPECT_EQ(trail->point(0).position, (Vec3{0, 0, 60}));
}

TEST(TrailRenderer, SwitchedBackOnStartsAfresh) {
  engine::Runtime rt;
  auto* ball = rt.createObject("ball");
  auto* trail = ball->addComponent<render::TrailRenderer>();
  trail->time = 100;
  for (int i = 1; i <= 5; ++i) {
    ball->transform().setPosition({0, 0, static_cast<float>(i)});
    rt.frame(kFrame);
  }
  trail->setEnabled(false);
  ball->transform().setPosition({0, 40, 500});
  rt.frame(kFrame);
  EXPECT_EQ(trail->pointCount(), 5u) << "a disabled trail samples nothing";

  trail->setEnabled(true);
  rt.frame(kFrame);
  // The five old points had 100 s to live, so only a restart can have removed them; otherwise the
  // trail would stretch across the jump.
  ASSERT_EQ(trail->pointCount(), 1u);
  EXPECT_EQ(trail->point(0).position, (Vec3{0, 40, 500}));
}
