// The throw: the launcher's stored power across a throw and a revive, the force of one step, and
// the trigger that only the arm sets off.

#include <gtest/gtest.h>

#include "../fixtures/flight_fixture.h"
#include "game/launch/launcher.h"

namespace {

using flight_test::FlightFixture;
using flight_test::kStep;

class LauncherTest : public FlightFixture {
 protected:
  void SetUp() override {
    ballHasBody = false;
    build();
    // Only the force is looked at: nothing else may change the ball's speed.
    rt.service<physics::World>().setGravity({});
    launcherObject = addBox("launcher", "Untagged", {0, 3, 0}, {2, 2, 2}, true);
    launcher = launcherObject->addComponent<Launcher>(context);
  }

  engine::Vec3 velocity() const { return ball->getComponent<physics::Rigidbody>()->velocity(); }

  engine::GameObject* launcherObject = nullptr;
  Launcher* launcher = nullptr;
};

void expectNear(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(LauncherTest, ThrowThenReviveFollowTheWorkedExample) {
  setBar(0.8f);
  launcher->Shoot(ball, 1, false);
  EXPECT_FLOAT_EQ(launcher->storedPower(), 1200);
  EXPECT_TRUE(player->enabled());
  rt.frame(kStep);
  // Force (0, 1800, 2400) for one 0.02 s step on 1 kg.
  expectNear(velocity(), {0, 36, 48});

  // The revive ignores the bar and uses 1.5 × the stored power, on the same body.
  physics::Rigidbody* first = ball->getComponent<physics::Rigidbody>();
  setBar(0.1f);
  launcher->Shoot(ball, 1.5f, true);
  EXPECT_FLOAT_EQ(launcher->storedPower(), 1800);
  EXPECT_EQ(ball->getComponent<physics::Rigidbody>(), first);
  rt.frame(kStep);
  expectNear(velocity(), {0, 54, 72});
}

TEST_F(LauncherTest, ShootDetachesAndPreparesTheBall) {
  engine::GameObject* arm = rt.createObject("Arm");
  arm->transform().setPosition({0, 2, -1});
  ball->setParent(arm, false);
  ball->transform().setLocalPosition({0, 1, 0});
  ball->transform().setLocalEulerAngles({10, 20, 30});
  setBar(1);
  launcher->Shoot(ball, 1, false);
  EXPECT_EQ(ball->parent(), nullptr);
  expectNear(ball->transform().position(), {0, 3, -1});
  expectNear(ball->transform().eulerAngles(), {0, 0, 0});
  auto* body = ball->getComponent<physics::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass(), 1);
  EXPECT_TRUE(body->useGravity());
  EXPECT_EQ(body->collisionDetection(), physics::CollisionDetection::Continuous);
}

TEST_F(LauncherTest, AnEmptyBarGivesNoPushAndKeepsNothing) {
  setBar(0);
  launcher->Shoot(ball, 1, false);
  EXPECT_FLOAT_EQ(launcher->storedPower(), 0);
  rt.frame(kStep);
  expectNear(velocity(), {0, 0, 0});
}

class LauncherTrigger : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    // The controller's ball: a child "ball" of "Arm" under the catapult.
    engine::GameObject* catapult = rt.createObject("catapult");
    engine::GameObject* arm = rt.createObject("Arm", catapult);
    ball->setParent(arm, false);
    run->catapult = catapult;
    run->Start();
    setBar(0.5f);
  }
  // A box tagged `tag` moved into the trigger by code.
  void enter(const char* tag) {
    engine::GameObject* box = addBox(tag, tag, {0, 10, 0}, {0.5f, 0.5f, 0.5f});
    rt.frame(kStep);
    box->transform().setPosition({0, 3, 0});
    rt.frame(kStep);
  }
};

TEST_F(LauncherTrigger, OnlyTheArmSetsTheThrowOff) {
  setState(GameStates::Running);
  enter("hurdle");
  EXPECT_FALSE(player->enabled());

  enter("arm");
  EXPECT_TRUE(player->enabled());
  EXPECT_FLOAT_EQ(launcher->storedPower(), 750);
  EXPECT_EQ(ball->parent(), nullptr);
}

// Before the run has started the arm moves with the bar; it may come into an armed trigger (a
// release in Loading arms it early), and the ball stays on it.
TEST_F(LauncherTrigger, TheArmThrowsNothingBeforeTheRunHasStarted) {
  for (GameStates before : {GameStates::Loading, GameStates::Ready}) {
    setState(before);
    enter("arm");
    EXPECT_FALSE(player->enabled());
    EXPECT_NE(ball->parent(), nullptr);
    EXPECT_FLOAT_EQ(launcher->storedPower(), 1500);
  }
}

}  // namespace
