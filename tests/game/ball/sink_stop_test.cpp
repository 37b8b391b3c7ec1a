// The end of the sinking: after the water takes the ball it comes to rest a little below the
// surface, hidden, and no camera follows it down.

#include <gtest/gtest.h>

#include "../fixtures/flight_fixture.h"
#include "game/ball/sink_stop.h"
#include "platform/physics/collision.h"
#include "platform/render/virtual_camera_rig.h"

namespace {

using flight_test::FlightFixture;

class SinkStopTest : public FlightFixture {
 protected:
  void SetUp() override {
    build();
    rig = camera->addComponent<render::VirtualCameraRig>();
    rig->follow = ball;
    sink = ball->addComponent<SinkStop>();
    sink->sunkDepth = -2;
    startBall({0, 0.5f, 100}, {0, -20, 40});
    body->setUseGravity(true);
    setState(GameStates::Running);
    skins->skinNo = 0;  // the water world
  }

  // The ball touches the water as the contact rules see it.
  void touchWater() {
    engine::GameObject* water = addBox("water", "ground", {0, -1, 100}, {50, 2, 50});
    physics::Collision collision(*water->getComponent<physics::Collider>(), *sphere);
    collision.contacts.push_back({{0, 0, 100}, {0, 1, 0}, 0});
    player->OnCollisionEnter(collision);
  }

  render::VirtualCameraRig* rig = nullptr;
  SinkStop* sink = nullptr;
};

TEST_F(SinkStopTest, TheSunkBallRestsHiddenAndTheCamerasLetGo) {
  touchWater();
  ASSERT_FALSE(sphere->enabled()) << "the water's rule takes the collider";
  ASSERT_EQ(state(), GameStates::LevelFailed);
  steps(150);  // three seconds: without the stop the ball would be tens of meters down

  float y = ball->transform().position().y;
  EXPECT_LE(y, sink->sunkDepth);
  EXPECT_GT(y, sink->sunkDepth - 1);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(mesh->enabled());
  EXPECT_FALSE(rig->enabled());
  EXPECT_FALSE(camera->getComponent<render::FollowCameraController>()->enabled());
  EXPECT_FALSE(camera->getComponent<CameraFollow>()->enabled());

  steps(50);
  EXPECT_FLOAT_EQ(ball->transform().position().y, y) << "frozen where it stopped";
}

TEST_F(SinkStopTest, ABallInPlayIsLeftAlone) {
  ball->transform().setPosition({0, -5, 100});  // below both lines, but its collider is on
  steps(5);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(mesh->enabled());
  EXPECT_TRUE(rig->enabled());
  EXPECT_LT(body->velocity().y, 0) << "still falling under gravity";
}

}  // namespace
