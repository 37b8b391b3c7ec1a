// The course builder, the world switch, the revive and the throw's start.

#include <gtest/gtest.h>

#include "../fixtures/flight_fixture.h"
#include "game/launch/arm_rotator.h"
#include "game/launch/launcher.h"

namespace {

using flight_test::FlightFixture;

// Exercises the run controller on a built flight scene: it extends the course by segments 1450
// apart while keeping the newest two, switches between two worlds, revives a dead ball and swings
// the catapult arm. Most tests call one operation and then read what it changed in the shared
// segment list Envoirment, the skins, the ball or the launcher. Steps are run only where the
// effect needs time, such as the arm's swing.
class GameControllerTest : public FlightFixture {
 protected:
  void SetUp() override { build(); }
  std::vector<float> segmentZ() const {
    std::vector<float> out;
    // An empty slot reads as -1, which can't be mistaken for a segment, since those stand at
    // multiples of 1450.
    for (auto& s : run->Envoirment) out.push_back(s ? s->transform().position().z : -1);
    return out;
  }
};

TEST_F(GameControllerTest, StartShowsTheCurrentWorldOnTheFirstSegment) {
  EXPECT_FALSE(first->find("Skin0")->activeSelf() && first->find("Skin1")->activeSelf());
  EXPECT_TRUE(first->find("Skin" + std::to_string(skins->skinNo))->activeSelf());
  EXPECT_TRUE(first->find("Trampolines")->activeSelf());
  EXPECT_EQ(run->touches, 3);
}

// The segment made by call n stands at n × 1450. The first call only adds, because the ball still
// needs the starting segment; from the second on, the oldest goes as the new one arrives. After
// two calls and five more the list holds numbers 6 and 7.
TEST_F(GameControllerTest, EachNewSegmentDropsTheOldestButTheFirstCallKeepsAll) {
  run->pathMaker();
  EXPECT_EQ(segmentZ(), (std::vector<float>{0, 1450}));
  EXPECT_FALSE(first->isBeingDestroyed());
  run->pathMaker();
  EXPECT_EQ(segmentZ(), (std::vector<float>{1450, 2900}));
  EXPECT_TRUE(first->isBeingDestroyed());
  for (int i = 0; i < 5; ++i) {
    run->pathMaker();
    steps(1);
    EXPECT_EQ(run->Envoirment.size(), 2u);
  }
  EXPECT_EQ(segmentZ(), (std::vector<float>{6 * 1450, 7 * 1450}));
  // Each new segment shows the current world's look.
  EXPECT_TRUE(run->Envoirment.back()->find("Skin" + std::to_string(skins->skinNo))->activeSelf());
}

TEST_F(GameControllerTest, ChangeWorldTwiceReturnsAndSavesEachTime) {
  int startWorld = skins->skinNo;
  run->ChangeWorld();
  // The worlds are numbered 0 and 1, so 1 - startWorld is the other one.
  EXPECT_EQ(skins->skinNo, 1 - startWorld);
  EXPECT_EQ(PlayerPrefs::GetInt("worldno", -1), 1 - startWorld);
  EXPECT_TRUE(first->find("Skin" + std::to_string(1 - startWorld))->activeSelf());
  EXPECT_FALSE(first->find("Skin" + std::to_string(startWorld))->activeSelf());
  EXPECT_EQ(skins->trampolineMaterial->color(), skins->trampolineColors[static_cast<std::size_t>(1 - startWorld)]);
  run->ChangeWorld();
  EXPECT_EQ(skins->skinNo, startWorld);
  EXPECT_EQ(PlayerPrefs::GetInt("worldno", -1), startWorld);
}

TEST_F(GameControllerTest, ReviveThrowsTheBallAgainFromFortyUp) {
  ballHasBody = false;
  engine::GameObject* launcherObject = rt.createObject("launcher");
  auto* launcher = launcherObject->addComponent<Launcher>(context);
  setBar(1);
  // The ball starts off the centre line and low, so the revive has to change both x and y; only z,
  // the distance flown, may survive.
  startBall({7, 3, 300}, {0, 0, 10});
  setState(GameStates::Running);
  player->killPlayer();
  // These lines put the scene in the state of a ball that is gone: hidden, without collisions,
  // frozen and with its cameras off. Each check after the revive therefore sees a value that
  // RevivePlayer itself had to change back.
  mesh->setEnabled(false);
  sphere->setEnabled(false);
  body->setIsKinematic(true);
  run->cine_camera->setActive(false);
  camera->getComponent<render::FollowCameraController>()->setEnabled(false);
  float z = ball->transform().position().z;
  float power = launcher->storedPower();

  run->RevivePlayer();
  EXPECT_EQ(state(), GameStates::Running);
  EXPECT_EQ(ball->transform().position(), (engine::Vec3{0, 40, z}));
  EXPECT_TRUE(mesh->enabled());
  EXPECT_TRUE(sphere->enabled());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(swipeOn());
  EXPECT_TRUE(run->cine_camera->activeSelf());
  EXPECT_TRUE(camera->getComponent<render::FollowCameraController>()->enabled());
  // The rethrow uses one and a half times the power stored for the first throw, so that power must
  // be read before the revive overwrites it.
  EXPECT_FLOAT_EQ(launcher->storedPower(), power * 1.5f);
  EXPECT_EQ(skins->blastTimer(), 0);
  // Nothing gives the material back.
  EXPECT_EQ(sphere->material(), nullptr);
}

// Of the position passed in, x is dropped for the course's centre line, y is kept and z moves 20
// further on: {3, 175, 500} becomes {0, 175, 520}.
TEST_F(GameControllerTest, RingPathGoesInTheNewestSegmentAheadOfTheBall) {
  run->pathMaker();
  run->CreateRing_path({3, 175, 500});
  engine::GameObject* rings = run->Envoirment.back()->find("rings");
  ASSERT_NE(rings, nullptr);
  EXPECT_EQ(rings->transform().position(), (engine::Vec3{0, 175, 520}));
}

TEST_F(GameControllerTest, LaunchSwingsTheArmAndStopsItFollowingTheBar) {
  engine::GameObject* catapult = rt.createObject("catapult");
  engine::GameObject* arm = rt.createObject("Arm", catapult);
  auto* rotator = arm->addComponent<ArmRotator>(context);
  auto* creak = arm->addComponent<audio::AudioSource>();
  ball->setParent(arm, false);
  run->catapult = catapult;
  // SetUp built the scene before this catapult existed, so Start is run again once the field is
  // set.
  run->Start();
  setBar(1);
  steps(1);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 0, 1e-3f);
  setState(GameStates::Running);
  run->Launch();
  EXPECT_FALSE(rotator->enabled());
  EXPECT_FALSE(creak->enabled());
  EXPECT_TRUE(run->hitMark->activeSelf());
  EXPECT_FLOAT_EQ(skins->catapultMaterail->color().a, 0.2f);
  // Sixty steps are 1.2 s, time for the swing to reach 90°. The rotator has to be off by then, or
  // it would go on setting the arm's angle from the bar.
  steps(60);
  EXPECT_NEAR(arm->transform().eulerAngles().z, 90, 0.5f);
}

TEST_F(GameControllerTest, SmallOperations) {
  run->touches = 0;
  run->set_touch();
  EXPECT_EQ(run->get_touch(), 3);
  startBall({0, 10, 0});
  setBar(0.25f);
  run->mass_Change();
  EXPECT_FLOAT_EQ(body->mass(), 2);
  setBar(0);
  run->mass_Change();  // an empty bar leaves the mass alone
  EXPECT_FLOAT_EQ(body->mass(), 2);
  run->mass_Reset();
  EXPECT_FLOAT_EQ(body->mass(), 1);
  int before = coins();
  // The first call comes before the state is Running and must pay nothing; the second, after the
  // change, pays one coin.
  run->coin_increment();
  EXPECT_EQ(coins(), before);
  setState(GameStates::Running);
  run->coin_increment();
  EXPECT_EQ(coins(), before + 1);
}

}  // namespace
