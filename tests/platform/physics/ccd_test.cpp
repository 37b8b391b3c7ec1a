// Continuous detection: a ball at the game's top speed stops at a thin trampoline or wall.

#include <gtest/gtest.h>

#include "fixture.h"

namespace physics::testing {
namespace {

struct Case {
  const char* name;
  Vec3 start, velocity;
  Vec3 slabCenter, slabSize;
  Vec3 normal;  // the face the ball meets
};

const Case kCases[] = {
    {"falling onto a trampoline", {0, 20, 0}, {0, -170, 0}, {0, 0, 0}, {6, 0.5f, 6}, {0, 1, 0}},
    {"flying into a wall", {0, 2, -20}, {0, 0, 170}, {0, 2, 0}, {6, 6, 0.5f}, {0, 0, -1}},
    {"diving at an angle", {0, 10, -10}, {0, -120, 120}, {0, 0, 5}, {12, 0.5f, 30}, {0, 1, 0}},
};

// How far the ball's centre got past the slab's face it met (positive: behind that face).
float depthPast(const Case& c, Vec3 ball) {
  Vec3 face = c.slabCenter + c.normal.scaled(c.slabSize) * 0.5f;
  return -(ball - face).dot(c.normal);
}

TEST(ContinuousDetection, AFastBallStopsAtAThinSlab) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.world.setGravity({});
    s.box("trampoline", c.slabCenter, c.slabSize, 1.0f);
    GameObject* b = s.ball("ball", c.start, 0.5f, 1.0f);
    body(b).setCollisionDetection(CollisionDetection::Continuous);
    body(b).setVelocity(c.velocity);
    float deepest = -1e9f;
    for (int i = 0; i < 30; ++i) {
      s.frames(1);
      deepest = std::max(deepest, depthPast(c, b->transform().position()));
    }
    EXPECT_LT(deepest, 0.5f);  // never further than touching (with a little overlap)
    ASSERT_EQ(recorder(b).contacts.size(), 1u);
    EXPECT_EQ(recorder(b).contacts[0].other, "trampoline");
    EXPECT_GT(recorder(b).contacts[0].velocity.dot(c.normal), 100.0f);  // bounced back
  }
}

TEST(ContinuousDetection, WithoutItTheSameBallPassesThrough) {
  const Case& c = kCases[0];
  Scene s;
  s.world.setGravity({});
  s.box("trampoline", c.slabCenter, c.slabSize);
  GameObject* b = s.ball("ball", c.start, 0.5f);
  body(b).setVelocity(c.velocity);
  s.frames(30);
  EXPECT_LT(b->transform().position().y, -10.0f);
}

TEST(ContinuousDetection, AFastBallCollectsTheThinTriggersItFliesThrough) {
  Scene s;
  s.world.setGravity({});
  for (int i = 0; i < 5; ++i) {
    GameObject* coin = s.box("coin" + std::to_string(i), {0, 0, 10.0f + 7.3f * i}, {1, 1, 0.2f});
    coin->getComponent<Collider>()->setIsTrigger(true);
  }
  GameObject* b = s.ball("ball", {0, 0, 0});
  body(b).setCollisionDetection(CollisionDetection::Continuous);
  body(b).setVelocity({0, 0, 170});
  s.frames(20);
  EXPECT_EQ(recorder(b).triggers, (std::vector<std::string>{"coin0", "coin1", "coin2", "coin3", "coin4"}));
  EXPECT_NEAR(body(b).velocity().z, 170, 1e-3f);
}

}  // namespace
}  // namespace physics::testing
