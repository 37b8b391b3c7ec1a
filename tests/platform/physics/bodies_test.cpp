// Which colliders a rigid body gathers, and how scale and membership follow the scene.

#include <gtest/gtest.h>

#include "fixture.h"

namespace physics::testing {
namespace {

// Adding a component takes effect at once, while destroying one needs a frame to run first. The
// steps below rely on that difference: the checks after addComponent come straight away, those
// after destroy follow a frame.
TEST(Bodies, ABodyAddedLaterTakesTheCollidersOnItsObjectAndGivesThemBack) {
  Scene s;
  GameObject* ball = s.rt.createObject("ball");
  ball->transform().setPosition({0, 5, 0});
  auto* sphere = ball->addComponent<SphereCollider>();
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
  EXPECT_EQ(s.world.objectCount(), 1u);
  s.frames(5);
  EXPECT_EQ(ball->transform().position().y, 5);  // static until a body arrives

  auto* rb = ball->addComponent<Rigidbody>();
  EXPECT_EQ(sphere->attachedRigidbody(), rb);
  // Still one object: the collider moved from its own static entry into the body's rather than
  // being counted twice.
  EXPECT_EQ(s.world.objectCount(), 1u);
  s.frames(5);
  EXPECT_LT(ball->transform().position().y, 5);

  s.rt.destroy(rb);
  s.frames(1);
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
  EXPECT_TRUE(sphere->inWorld());
  // Read after the frame that removed the body, as the ball may still have been falling until
  // then. From here on the height has to stay exactly the same.
  float y = ball->transform().position().y;
  s.frames(5);
  EXPECT_EQ(ball->transform().position().y, y);
}

TEST(Bodies, DetachingAChildFromABodyMakesItStatic) {
  Scene s;
  GameObject* arm = s.rt.createObject("arm");
  arm->transform().setPosition({0, 5, 0});
  auto* armBody = arm->addComponent<Rigidbody>();
  // A kinematic body is not moved by gravity, so the arm holds its place.
  armBody->setIsKinematic(true);
  GameObject* ball = s.rt.createObject("ball", arm);
  auto* sphere = ball->addComponent<SphereCollider>();
  EXPECT_EQ(sphere->attachedRigidbody(), armBody);
  ball->setParent(nullptr);
  // The collider lets go of its old parent's body during a frame, so one has to run before the
  // check.
  s.frames(1);
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
  auto* own = ball->addComponent<Rigidbody>();
  EXPECT_EQ(sphere->attachedRigidbody(), own);
  // One entry is the arm's body, which counts although it has no collider left, and the other is
  // the ball's own.
  EXPECT_EQ(s.world.objectCount(), 2u);
}

TEST(Bodies, SizesFollowTheLossyScale) {
  Scene s;
  s.box("ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* holder = s.rt.createObject("holder");
  holder->transform().setLocalScale({2, 2, 2});
  GameObject* ball = s.rt.createObject("ball", holder);
  ball->transform().setPosition({0, 4, 0});
  auto* sphere = ball->addComponent<SphereCollider>();
  // The sphere's radius of 0.5 is doubled by the holder's scale, which is also why the ball comes
  // to rest with its centre at y = 1.
  EXPECT_NEAR(sphere->bounds().extents.x, 1, 1e-5f);
  ball->addComponent<Rigidbody>();
  s.frames(120);
  EXPECT_NEAR(ball->transform().position().y, 1, 0.03f);

  GameObject* box = s.box("box", {10, 0, 0}, {2, 1, 4});
  // A quarter turn about y swaps the half sizes: 1 along x and 2 along z become 2 and 1. The box
  // then reaches x = 12, so 11.9 is inside.
  box->transform().setEulerAngles({0, 90, 0});
  Bounds b = box->getComponent<Collider>()->bounds();
  EXPECT_NEAR(b.extents.x, 2, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1, 1e-4f);
  EXPECT_TRUE(b.contains({11.9f, 0, 0}));
  // No frame runs between the new scale and the checks, so bounds and raycasts must both pick up
  // the transform by themselves. The top is at 1 * 3 / 2 = 1.5.
  box->transform().setLocalScale({1, 3, 1});
  EXPECT_NEAR(box->getComponent<Collider>()->bounds().extents.y, 1.5f, 1e-4f);
  auto hit = s.world.raycast({10, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
}

// A collider without a body that grows in place meets what its new size reaches: a floor grown
// under a falling ball catches it, a trigger grown around a resting ball reports it once, and a
// trigger grown while the ball is already inside it does not report it again.
TEST(Bodies, AGrownColliderMeetsWhatItNowReaches) {
  Scene s;
  // The ball falls at x = 6, beside the floor, which at first ends at x = 1.
  GameObject* ball = s.ball("ball", {6, 3, 0});
  GameObject* floor = s.box("floor", {0, -0.5f, 0}, {2, 1, 2});
  GameObject* field = s.box("field", {-6, 0, 0}, {1, 1, 1});
  field->getComponent<Collider>()->setIsTrigger(true);
  s.frames(5);
  floor->transform().setLocalScale({8, 1, 8});  // now reaches x = 8
  s.frames(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "fell through the grown floor";
  ASSERT_EQ(recorder(ball).contacts.size(), 1u);
  EXPECT_EQ(recorder(ball).contacts[0].other, "floor");

  field->transform().setLocalScale({16, 4, 4});  // now reaches x = 2, short of the ball
  s.frames(3);
  EXPECT_TRUE(recorder(ball).triggers.empty());
  field->transform().setLocalScale({26, 4, 4});  // now reaches x = 7, around the ball
  s.frames(3);
  EXPECT_EQ(recorder(ball).triggers, std::vector<std::string>{"field"});
  field->transform().setLocalScale({28, 4, 4});
  s.frames(3);
  EXPECT_EQ(recorder(ball).triggers.size(), 1u) << "entered again while inside";
  // Growing a collider must keep its one entry in the world: ball, floor and field.
  EXPECT_EQ(s.world.objectCount(), 3u);
}

TEST(Bodies, CapsulesStandOnTheirRoundedEnds) {
  Scene s;
  s.box("ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* pill = s.rt.createObject("pill");
  pill->transform().setPosition({0, 3, 0});
  auto* capsule = pill->addComponent<CapsuleCollider>();
  capsule->setRadius(0.25f);
  capsule->setHeight(2);
  auto* rb = pill->addComponent<Rigidbody>();
  // Without this the pill could topple, and its height would no longer tell how it stands.
  rb->setConstraints(Constraints::FreezeRotation);
  s.frames(150);
  // The height of 2 includes the rounded ends, so the centre rests at 1; were the ends added on
  // top, it would be 1.25.
  EXPECT_NEAR(pill->transform().position().y, 1, 0.03f);
  // Direction 2 lays the capsule along z, and the bounds follow at once: half the height in z, the
  // radius in y.
  capsule->setDirection(2);
  EXPECT_NEAR(capsule->bounds().extents.z, 1, 1e-4f);
  EXPECT_NEAR(capsule->bounds().extents.y, 0.25f, 1e-4f);
}

TEST(Bodies, ASceneReloadReplacesEveryBody) {
  Scene s;
  s.rt.registerScene(0, [&s](engine::Runtime&) {
    s.box("ground", {0, -0.5f, 0}, {40, 1, 40});
    s.ball("ball", {0, 2, 0});
  });
  for (int load = 0; load < 2; ++load) {
    s.rt.loadSceneNow(0);
    // Two objects after the second load as well, so the first load's bodies are gone and not
    // doubled.
    EXPECT_EQ(s.world.objectCount(), 2u);
    s.frames(60);
    // Looked up anew on each pass, because the ball of the previous load no longer exists.
    GameObject* b = s.rt.find("ball");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(recorder(b).contacts.size(), 1u);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
  }
}

TEST(Bodies, NothingMovesAtTimeScaleZero) {
  Scene s;
  GameObject* b = s.ball("ball", {0, 2, 0});
  body(b).setVelocity({0, 0, 5});
  s.rt.setTimeScale(0);
  s.frames(10);
  // An exact comparison: paused frames must not move the ball by even a rounding error.
  EXPECT_EQ(b->transform().position(), (Vec3{0, 2, 0}));
  s.rt.setTimeScale(1);
  s.frames(1);
  // One step's travel, 5 * 0.02 = 0.1. The ten paused frames leave no saved-up time to catch up
  // on.
  EXPECT_NEAR(b->transform().position().z, 5 * kStep, 1e-4f);
}

}  // namespace
}  // namespace physics::testing
