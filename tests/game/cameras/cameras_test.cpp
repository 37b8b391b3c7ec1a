// The intro camera's glide and restart placement, and the physics-step follow.

#include <gtest/gtest.h>

#include "../fixtures/flight_fixture.h"
#include "game/cameras/camera_controller.h"

namespace {

using flight_test::FlightFixture;
using engine::Vec3;

// Covers the intro camera, which waits for the pre-menu to close, glides to its shooting position
// and then makes the game Ready, and the follow camera, which closes part of the gap to its target
// on each step. A restart skips the glide and places the camera directly. The intro tests choose
// the path through the isRestart flag and the start position passed to buildWithCamera, then count
// steps of 0.02 s.
class IntroCameraTest : public FlightFixture {
 protected:
  void TearDown() override { Ui_Manager::isRestart = false; }
  void buildWithCamera(bool restart, Vec3 start) {
    Ui_Manager::isRestart = restart;
    rt.beginBuild();
    target = rt.createObject("target");
    target->transform().setPosition({0, 2, 0});
    rt.endBuild();
    // The intro camera is a separate object so that the fixture's main camera stays put.
    build();
    intro = rt.createObject("intro");
    intro->transform().setPosition(start);
    intro->addComponent<cameraController>(context)->target = target;
  }
  engine::GameObject* target = nullptr;
  engine::GameObject* intro = nullptr;
};

TEST_F(IntroCameraTest, ARestartPlacesTheCameraAndIsReadyAtOnce) {
  buildWithCamera(true, {0, 30, -60});
  steps(1);
  EXPECT_EQ(intro->transform().position(), cameraController::shootingPosition);
  EXPECT_EQ(state(), GameStates::Ready);
}

TEST_F(IntroCameraTest, GlidesOnlyOnceThePreMenuIsClosed) {
  buildWithCamera(false, {0, 4.05f, -19.96f});
  ui->ispreMain_menu = true;
  steps(10);
  EXPECT_EQ(intro->transform().position(), (Vec3{0, 4.05f, -19.96f}));
  ui->ispreMain_menu = false;
  // Ten steps are 0.2 s, so the camera covers 2 units: z goes from -19.96 to about -17.96.
  steps(10);  // 10 units per second
  EXPECT_NEAR(intro->transform().position().z, -19.96f + 2, 1e-3f);
  steps(60);
  EXPECT_EQ(intro->transform().position(), cameraController::shootingPosition);
  steps(10);
  EXPECT_EQ(state(), GameStates::Ready);
}

TEST_F(IntroCameraTest, ACameraAlreadyThereOpensTheMenuOnItsFirstFrame) {
  buildWithCamera(false, cameraController::shootingPosition);
  ui->ispreMain_menu = false;
  ui->ui_MainMenu->setActive(false);
  steps(1);
  EXPECT_TRUE(ui->ui_MainMenu->activeSelf());
  // Six steps are 0.12 s, just past the tenth of a second between the camera's arrival and Ready.
  steps(6);
  EXPECT_EQ(state(), GameStates::Ready);
}

class CameraFollowTest : public FlightFixture {
 protected:
  void SetUp() override { build(); }
};

// The goal is the target plus the offset, z 100 - 50 = 50. From z 0, two percent of that gap is 1.
// Without a target the next step must leave the camera at 1.
TEST_F(CameraFollowTest, ClosesTwoPercentOfTheGapPerStep) {
  auto* follow = camera->getComponent<CameraFollow>();
  engine::GameObject* target = rt.createObject("target");
  target->transform().setPosition({0, 0, 100});
  follow->target = target;
  follow->offset = {0, 0, -50};
  camera->transform().setPosition({});
  steps(1);
  EXPECT_NEAR(camera->transform().position().z, 1, 1e-4f);
  follow->target = nullptr;
  steps(1);
  EXPECT_NEAR(camera->transform().position().z, 1, 1e-4f);
}

}  // namespace
