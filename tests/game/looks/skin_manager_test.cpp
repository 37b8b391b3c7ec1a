// The blast timer and the looks the flight relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../fixtures/flight_fixture.h"

namespace {

using flight_test::FlightFixture;

// Each test starts with the ball already in flight and the game Running, so the blast timer counts
// from the first step.
class SkinManagerTest : public FlightFixture {
 protected:
  void SetUp() override {
    build();
    startBall({0, 50, 0}, {0, 0, 30});
    setState(GameStates::Running);
  }
};

TEST_F(SkinManagerTest, ABallWithoutABounceBlowsUpAtDeathTime) {
  skins->deathTime = 1;
  // A step is 0.02 s, so 49 steps give 0.98 s, just short of the limit of 1 s. Three more bring it
  // to 1.04 s, past any rounding.
  steps(49);  // 0.98 s
  EXPECT_EQ(state(), GameStates::Running);
  steps(3);  // the frame after the count reaches 1 s, give or take rounding of the sum
  EXPECT_EQ(state(), GameStates::LevelFailed);
  // Blowing up hides the ball and makes its body kinematic, so physics no longer moves it.
  EXPECT_FALSE(mesh->enabled());
  EXPECT_TRUE(body->isKinematic());
}

TEST_F(SkinManagerTest, TunnelsRunTheTimerBackwardAndPowerUpsHoldIt) {
  steps(25);
  // About 0.5 after 25 steps. The value is read rather than assumed, so the checks below don't
  // depend on rounding.
  float held = skins->blastTimer();
  run->isPowerUp = true;
  steps(25);
  EXPECT_FLOAT_EQ(skins->blastTimer(), held);
  run->isPowerUp = false;
  player->intunnel = true;
  steps(50);
  // 50 steps are 1 s, yet the timer falls by 2: a tunnel takes time off twice as fast as flight
  // adds it. From about 0.5 it ends near -1.5, so it is not stopped at zero.
  EXPECT_NEAR(skins->blastTimer(), held - 2, 1e-3f);
  EXPECT_LT(skins->blastTimer(), 0);
  skins->resetPlayerColor();
  EXPECT_EQ(skins->blastTimer(), 0);
}

TEST_F(SkinManagerTest, TheTutorialsEarlyStepsHoldTheTimer) {
  run->isDemo2 = true;
  steps(25);
  EXPECT_EQ(skins->blastTimer(), 0);
}

TEST_F(SkinManagerTest, FadingTheCatapultKeepsItsColour) {
  skins->catapultMaterail->setColor({0.2f, 0.4f, 0.6f, 1});
  // Only alpha may change: red, green and blue must come through as set above. The base material
  // is faded by the same call.
  skins->MakeTransparent(0.2f);
  EXPECT_EQ(skins->catapultMaterail->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.2f}));
  EXPECT_FLOAT_EQ(skins->catapultBaseMaterail->color().a, 0.2f);
}

}  // namespace

namespace {

using flight_test::FlightFixture;

// Unlike the fixture above, this one doesn't build in SetUp, so tests can save values before the
// looks read them.
class SavedLooksTest : public FlightFixture {};

TEST_F(SavedLooksTest, UntrustedSavedIndicesFallBackToTheFirstEntryWithOneWarningEach) {
  std::vector<std::string> warnings;
  PlayerPrefs::store().setWarningSink([&](const std::string& w) { warnings.push_back(w); });
  PlayerPrefs::SetInt("worldno", 7);
  PlayerPrefs::SetInt("textureSelected", 99);
  build();
  EXPECT_EQ(skins->skinNo, 0);
  EXPECT_EQ(skins->trampolineMaterial->color(), skins->trampolineColors[0]);
  // A fresh material, so the colour checked below can only come from SetBallTexture.
  skins->BallMaterial = render::Material::create("picker", {0, 0, 0});
  skins->SetBallTexture();
  // The second call reads the same bad index again but must not warn again, which is why two bad
  // values give exactly two warnings.
  skins->SetBallTexture();
  EXPECT_EQ(skins->BallMaterial->color(), skins->playerColor[0]);
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
  // Sorting makes the check independent of which value is read first. Each text is compared by its
  // beginning only, so the number of entries may change.
  std::sort(warnings.begin(), warnings.end());
  EXPECT_EQ(warnings[0].rfind("the saved value of \"textureSelected\" is 99, not one of the ", 0), 0u) << warnings[0];
  EXPECT_EQ(warnings[1].rfind("the saved value of \"worldno\" is 7, not one of the ", 0), 0u) << warnings[1];
  // The sink refers to the local vector, so it is removed before that vector goes away.
  PlayerPrefs::store().setWarningSink(nullptr);
}

TEST_F(SavedLooksTest, TheSavedBallNamesTheMaterial) {
  PlayerPrefs::SetString("SelectedBall", "ball_gold");
  build();
  auto gold = render::Material::create("ball_gold");
  // Gold stands second, so a match shows that the name was looked up and not just the first entry
  // taken.
  skins->allBallsMaterials = {render::Material::create("ball_bronze"), gold};
  skins->_SetBallMaterial();
  EXPECT_EQ(mesh->material, gold);
  PlayerPrefs::SetString("SelectedBall", "ball_none");
  skins->_SetBallMaterial();
  // A name that no material has leaves the ball with the material it already wore.
  EXPECT_EQ(mesh->material, gold);
}

}  // namespace
