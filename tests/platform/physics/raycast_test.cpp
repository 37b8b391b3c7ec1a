// Ray casts: the closest collider, what is skipped, and what the hit names.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fixture.h"

namespace physics::testing {
namespace {

TEST(Raycast, FindsTheClosestColliderWithPointNormalAndDistance) {
  Scene s;
  s.box("low", {0, 0, 0}, {10, 1, 10});
  GameObject* high = s.box("high", {0, 5, 0}, {2, 1, 2});
  // The direction has length 3, but the distance comes out in world units: the top of "high" is at
  // 5 + 0.5 = 5.5, so 20 - 5.5 = 14.5, not a third of that.
  auto hit = s.world.raycast({0, 20, 0}, {0, -3, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->gameObject(), high);
  EXPECT_EQ(hit->collider, high->getComponent<Collider>());
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
  EXPECT_NEAR(hit->distance, 14.5f, 1e-3f);
  // Neither box was given a Rigidbody, so the hit names a collider and an object but no body.
  EXPECT_EQ(hit->rigidbody(), nullptr);

  // At x = 4 the ray is outside "high", which reaches only to x = 1, but still over "low", which
  // reaches to 5.
  auto beside = s.world.raycast({4, 20, 0}, {0, -1, 0});
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->gameObject().name(), "low");
}

TEST(Raycast, SkipsTriggersUnlessAskedAndStopsAtTheDistance) {
  Scene s;
  s.box("floor", {0, 0, 0}, {10, 1, 10});
  GameObject* volume = s.box("volume", {0, 5, 0}, {2, 2, 2});
  volume->getComponent<Collider>()->setIsTrigger(true);
  EXPECT_EQ(s.world.raycast({0, 20, 0}, {0, -1, 0})->gameObject().name(), "floor");
  // With the trigger flag set, the volume's top at y = 6 is met before the floor's at 0.5; the
  // default call above passes through it.
  EXPECT_EQ(s.world.raycast({0, 20, 0}, {0, -1, 0}, 100, true)->gameObject().name(), "volume");
  // The floor's surface is 19.5 below the start, so a length of 10 ends in the air. The two casts
  // after it also find nothing: one has no direction, the other points away.
  EXPECT_FALSE(s.world.raycast({0, 20, 0}, {0, -1, 0}, 10));
  EXPECT_FALSE(s.world.raycast({0, 20, 0}, {0, 0, 0}));
  EXPECT_FALSE(s.world.raycast({0, 20, 0}, {0, 1, 0}));
}

// A ray reaches as far as the world holds anything, however far away it starts or whichever way
// it goes, and the distance it gives is the same whatever length it was given.
TEST(Raycast, ReachesAnythingTheWorldHoldsFromAnywhere) {
  struct Case {
    const char* label;
    Vec3 origin, direction;
    const char* expected;  // null: no hit
    // Measured to the floor's surface, whose top is at y = 0.5 and whose sides are at x = -5 and
    // 5. The slant falls 30 while moving 30 sideways, so it travels 30 * sqrt(2), about 42.43; the
    // level ray goes from -5000 to -5, which is 4995.
    float distance;
  } cases[] = {
      {"straight down", {0, 20, 0}, {0, -1, 0}, "floor", 19.5f},
      {"from 50 km above", {0, 50000, 0}, {0, -1, 0}, "floor", 49999.5f},
      {"along a slant", {-30, 30.5f, 0}, {1, -1, 0}, "floor", 42.43f},
      {"from beside the world, level", {-5000, 0, 0}, {1, 0, 0}, "floor", 4995},
      {"up, away from everything", {0, 20, 0}, {0, 1, 0}, nullptr, 0},
      {"level, above everything", {-5000, 20, 0}, {1, 0, 0}, nullptr, 0},
      {"down, beside everything", {500, 20, 0}, {0, -1, 0}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Scene s;
    s.box("floor", {0, 0, 0}, {10, 1, 10});
    auto hit = s.world.raycast(c.origin, c.direction);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), c.expected);
    // The tolerance grows with the distance, since floats get coarser: about 0.002 at 19.5, about
    // 5 at 50 km.
    EXPECT_NEAR(hit->distance, c.distance, c.distance * 1e-4f);
    // The same ray cut 1% short must miss, so the length limit holds at every scale: 19.5 becomes
    // about 19.3, which ends above the floor.
    EXPECT_FALSE(s.world.raycast(c.origin, c.direction, c.distance * 0.99f)) << "found short of its distance";
  }
  Scene empty;
  EXPECT_FALSE(empty.world.raycast({0, 20, 0}, {0, -1, 0}));
}

// Each shape is met where its surface is, turned and scaled (twice) with its object, to the
// float: a sphere, a box and a capsule, along rays down, slanted, and past an edge.
TEST(Raycast, MeetsEachShapeExactlyWhereItsSurfaceIs) {
  // Half the diagonal of the box's 2 by 2 cross-section once scaled, so the height of its upper
  // edge when turned by 45 degrees. At x = 0.3 the sloping face is 0.3 lower, at about 1.114, and
  // the ray from y = 10 travels about 8.886.
  constexpr float kRoot2 = 1.41421356f;
  struct Case {
    const char* label;
    ShapeType shape;
    Vec3 size;  // a box's, before the scale
    Vec3 turn;  // Euler degrees of the object
    Vec3 origin, direction;
    float distance;  // < 0: no hit
    // Need not have unit length, as it is normalized before the comparison; {1, 1, 0} stands for
    // the 45 degree face.
    Vec3 normal;
  } cases[] = {
      {"a sphere from above", ShapeType::Sphere, {}, {}, {0, 10, 0}, {0, -1, 0}, 8, {0, 1, 0}},
      {"a sphere off its centre", ShapeType::Sphere, {}, {}, {1.2f, 10, 0}, {0, -1, 0}, 10 - 1.6f, {0.6f, 0.8f, 0}},
      {"a sphere passed beside", ShapeType::Sphere, {}, {}, {2.01f, 10, 0}, {0, -1, 0}, -1, {}},
      {"a box from above", ShapeType::Box, {1, 1, 1}, {}, {0.5f, 10, 0.5f}, {0, -1, 0}, 9, {0, 1, 0}},
      {"a box from the side, slanted", ShapeType::Box, {1, 1, 1}, {}, {-11, 8, 0}, {0.8f, -0.6f, 0}, 12.5f, {-1, 0, 0}},
      {"a box turned on its edge", ShapeType::Box, {1, 1, 1}, {0, 0, 45}, {0.3f, 10, 0}, {0, -1, 0},
       10 - (kRoot2 - 0.3f), {1, 1, 0}},
      // A trampoline's pad, and an autopilot's ray that passes 10 m beyond its far end.
      {"a long ray past a box's end", ShapeType::Box, {9, 0.75f, 11}, {}, {3.02557f, 3.02029f, 8.52686f},
       {0.0210645f, -0.172252f, 0.984828f}, -1, {}},
      {"a capsule's side", ShapeType::Capsule, {}, {}, {-10, 0.5f, 0}, {1, 0, 0}, 9, {-1, 0, 0}},
      {"a capsule's end", ShapeType::Capsule, {}, {}, {0, 10, 0}, {0, -1, 0}, 7, {0, 1, 0}},
      {"a capsule lying down", ShapeType::Capsule, {}, {0, 0, 90}, {2.5f, 10, 0}, {0, -1, 0}, 10 - std::sqrt(0.75f),
       {0.5f, std::sqrt(0.75f), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Scene s;
    GameObject* o = s.rt.createObject("shape");
    o->transform().setEulerAngles(c.turn);
    // Every size in the table is doubled here: the sphere's radius becomes 2, so a ray at x = 1.2
    // meets it at y = 1.6, and one at x = 2.01 passes it by.
    o->transform().setLocalScale({2, 2, 2});
    if (c.shape == ShapeType::Sphere) o->addComponent<SphereCollider>()->setRadius(1);
    if (c.shape == ShapeType::Box) o->addComponent<BoxCollider>()->setSize(c.size);
    if (c.shape == ShapeType::Capsule) {
      auto* capsule = o->addComponent<CapsuleCollider>();
      capsule->setRadius(0.5f);  // scaled: 1, with 2 of segment either side of the centre
      // The height includes both round ends: scaled it is 6, so the top is at y = 3 and the ray
      // from 10 travels 7. Lying down, the end's centre is at x = 2; a ray at 2.5 is 0.5 past it
      // and meets the surface at sqrt(1 - 0.25).
      capsule->setHeight(3);
    }
    // A length of 30 leaves room for every expected hit, and lets the ray that should miss the pad
    // get down to its top's height: after about 13.2 it is at z = 21.5, well past the pad's end at
    // 11.
    auto hit = s.world.raycast(c.origin, c.direction, 30);
    if (c.distance < 0) {
      EXPECT_FALSE(hit) << "met at " << hit->distance;
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // Point and distance are checked against each other: the point must lie that far along the
    // normalized direction.
    Vec3 expected = c.origin + c.direction.normalized() * c.distance;
    EXPECT_NEAR((hit->point - expected).length(), 0, 1e-4f);
    EXPECT_NEAR((hit->normal - c.normal.normalized()).length(), 0, 1e-4f);
  }
}

TEST(Raycast, SeesMovedCollidersAtOnceAndNamesTheChildOfABody) {
  Scene s;
  GameObject* block = s.box("block", {50, 0, 0}, {1, 1, 1});
  // No frame runs between this move and the cast, so the new place has to be seen without a
  // physics step.
  block->transform().setPosition({0, 0, 0});
  EXPECT_EQ(s.world.raycast({0, 10, 0}, {0, -1, 0})->gameObject().name(), "block");

  GameObject* rig = s.rt.createObject("rig");
  rig->transform().setPosition({10, 0, 0});
  GameObject* left = s.rt.createObject("left", rig);
  left->transform().setLocalPosition({-1, 0, 0});
  left->addComponent<BoxCollider>();
  GameObject* right = s.rt.createObject("right", rig);
  right->transform().setLocalPosition({1, 0, 0});
  right->addComponent<BoxCollider>();
  // The body is added after the children's colliders, and must still be the one their hits report.
  // The hit object stays the child, though the body sits on its parent.
  auto* rb = rig->addComponent<Rigidbody>();
  auto hit = s.world.raycast({11, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->gameObject(), right);
  EXPECT_EQ(hit->rigidbody(), rb);
}

// However a collider's world pose changes, between steps or after one, the next ray finds it
// where it now is and no longer where it was.
TEST(Raycast, FollowsEveryWayAColliderMoves) {
  struct Case {
    const char* label;
    // A plain function pointer, so the lambdas capture nothing and get every object they may move
    // as an argument.
    void (*move)(GameObject& grand, GameObject& parent, GameObject& block, GameObject& elsewhere);
  } cases[] = {
      {"its own position", [](GameObject&, GameObject&, GameObject& b, GameObject&) {
         b.transform().setPosition({20, 0, 0});
       }},
      {"its parent's position", [](GameObject&, GameObject& p, GameObject&, GameObject&) {
         p.transform().setPosition({20, 0, 0});
       }},
      {"its grandparent's position", [](GameObject& g, GameObject&, GameObject&, GameObject&) {
         g.transform().setPosition({20, 0, 0});
       }},
      {"its parent's turn", [](GameObject&, GameObject& p, GameObject&, GameObject&) {
         p.transform().setEulerAngles({0, 0, 90});  // the block, 5 along x, swings to 5 up y
       }},
      {"its parent's scale", [](GameObject&, GameObject& p, GameObject&, GameObject&) {
         p.transform().setLocalScale({4, 1, 1});  // the block, 5 along x, goes to 20
       }},
      {"a new parent, keeping its local pose", [](GameObject&, GameObject&, GameObject& b, GameObject& e) {
         // Keeping the local {5, 0, 0} under a parent at x = 15 puts the block at x = 20 in the
         // world.
         b.setParent(&e, false);
       }},
  };
  for (const Case& c : cases) {
    for (bool stepped : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (stepped ? ", after a step" : ""));
      Scene s;
      GameObject* grand = s.rt.createObject("grand");
      GameObject* parent = s.rt.createObject("parent", grand);
      GameObject* block = s.box("block", {5, 0, 0}, {1, 1, 1});
      // Both ancestors are still at the origin, so the block's local and world positions are both
      // {5, 0, 0}. Moving either ancestor to x = 20 therefore takes it to 25.
      block->setParent(parent);
      GameObject* elsewhere = s.rt.createObject("elsewhere");
      elsewhere->transform().setPosition({15, 0, 0});
      // This cast before the move proves the block is found at its old place, so the miss there
      // later means something.
      ASSERT_TRUE(s.world.raycast({5, 50, 0}, {0, -1, 0}));
      if (stepped) s.frames(2);
      c.move(*grand, *parent, *block, *elsewhere);
      Vec3 now = block->transform().position();
      // Cast along z at the block's current position, which works for every case, including the
      // turn that leaves it at {0, 5, 0}.
      auto hit = s.world.raycast(now + Vec3{0, 0, 50}, {0, 0, -1});
      ASSERT_TRUE(hit);
      EXPECT_EQ(&hit->gameObject(), block);
      // No case leaves the block over x = 5; even stretched to a width of 4 around x = 20, it
      // starts at 18.
      EXPECT_FALSE(s.world.raycast({5, 50, 0}, {0, -1, 0})) << "still found where it was";
      if (!stepped) continue;
      // Further steps must keep the moved pose rather than bring back the one from before the
      // move.
      s.frames(2);
      EXPECT_TRUE(s.world.raycast(now + Vec3{0, 0, 50}, {0, 0, -1})) << "lost by the steps after the move";
    }
  }
}

TEST(Raycast, IgnoresTheColliderItStartsIn) {
  Scene s;
  s.box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* b = s.ball("ball", {0, 5, 0});
  s.box("crate", {3, 5, 0}, {2, 2, 2});
  // No frame has run, so the ball has not fallen and the ray starts at its centre; its own
  // surface, 0.5 below, is not reported.
  auto down = s.world.raycast(b->transform().position(), {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->gameObject().name(), "floor");
  // The same holds for a collider without a body: the ray leaves the crate through its underside
  // at y = 4 and first reports the floor, whose top is at 0.
  auto out = s.world.raycast({3, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->gameObject().name(), "floor");
}

}  // namespace
}  // namespace physics::testing
