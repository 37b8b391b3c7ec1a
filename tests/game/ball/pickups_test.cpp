// Pickups and volumes: the four timed power-ups and their expiry, coins, rings, boosters and the
// volumes that fail the run, grow the course or slow the ball.

#include <gtest/gtest.h>

#include "../fixtures/flight_fixture.h"
#include "game/ball/power_ups.h"
#include "game/course/facetoplayer.h"

namespace {

using flight_test::FlightFixture;
using engine::Vec3;

// Calls the ball's trigger handler directly with a made-up pickup, so a test picks the exact
// moment of contact and need not steer the ball into it. Time then moves in physics steps, which
// lets the power-ups run out.
class PickupsTest : public FlightFixture {
 protected:
  void SetUp() override {
    build();
    // The first-pickup hints have been seen, so nothing pauses.
    for (const char* key : {"speedBoost", "coinDouble", "potion", "multiplyScore"}) PlayerPrefs::SetInt(key, 1);
    // Later checks are worked out from this velocity: the boost must give back -5 and 40, and a
    // kill volume must turn 40 into 32.
    startBall({2, 30, 100}, {1, -5, 40});
    setState(GameStates::Running);
  }
  // A pickup: a trigger child under the pickup object.
  physics::Collider& pickup(const char* tag, Vec3 at = {0, 30, 100}, engine::GameObject** holder = nullptr) {
    // The tag and the collider sit on the child, while several rules destroy the parent; holder
    // hands that parent to tests that check it.
    engine::GameObject* object = rt.createObject(std::string(tag) + "Pickup");
    object->transform().setPosition(at);
    engine::GameObject* trigger = addBox(tag, tag, at, {1, 1, 1}, true, object);
    if (holder) *holder = object;
    return *trigger->getComponent<physics::Collider>();
  }
  // There are 50 steps to a second. Adding 0.5 rounds to the nearest step: 2.1 seconds is 105
  // steps, where plain truncation could give 104 because 2.1f lies just under 2.1.
  void seconds(float s) { steps(static_cast<int>(s * 50 + 0.5f)); }
};

TEST_F(PickupsTest, SpeedBoostLiftsAndHoldsTheBallThenGivesBackItsSpeed) {
  engine::GameObject* holder = nullptr;
  player->OnTriggerEnter(pickup("speedBoost", {0, 30, 100}, &holder));
  EXPECT_TRUE(player->isflying);
  EXPECT_TRUE(run->isPowerUp);
  EXPECT_FLOAT_EQ(ball->transform().position().y, 175);
  EXPECT_FALSE(body->useGravity());
  EXPECT_TRUE(holder->isBeingDestroyed());
  EXPECT_TRUE(camera->child(0)->activeSelf());
  // The freeze of y takes hold at the next step, so the speed saved is the one the ball had.
  EXPECT_EQ(player->saveCurrentVelocity, (Vec3{1, -5, 40}));
  seconds(1);
  EXPECT_FLOAT_EQ(body->velocity().z, 150);
  EXPECT_NEAR(ball->transform().position().y, 175, 1e-3f);
  // Together with the second above this makes the boost's full five seconds.
  seconds(4);
  EXPECT_FALSE(player->isflying);
  EXPECT_FALSE(run->isPowerUp);
  EXPECT_TRUE(body->useGravity());
  EXPECT_EQ(body->constraints(), physics::Constraints::None);
  // The saved speed comes back, the fall included (gravity has had at most a step since).
  EXPECT_NEAR(body->velocity().y, -5, 9.81f * 0.02f + 1e-3f);
  EXPECT_NEAR(body->velocity().z, 40, 1e-3f);
  // The camera's child outlasts the boost: still on at 5 seconds, it must be off by 5.6.
  EXPECT_TRUE(camera->child(0)->activeSelf());
  seconds(0.6f);
  EXPECT_FALSE(camera->child(0)->activeSelf());
}

TEST_F(PickupsTest, CoinDoubleCountsFromTheFirstPickupNotTheSecond) {
  player->OnTriggerEnter(pickup("coinDouble"));
  EXPECT_TRUE(ui->ui_Gameplay->find("coinDouble")->activeSelf());
  seconds(3);
  player->OnTriggerEnter(pickup("coinDouble"));
  // Now 5.1 seconds after the first pickup but 2.1 after the second. Had the second restarted the
  // five seconds, doubling would last until second 8 and the check below would fail.
  seconds(2.1f);
  EXPECT_EQ(player->coinDouble, 1);
  EXPECT_FALSE(run->isPowerUp);
  ScoreManager::instance->bonusOffset = 4;
  int before = coins();
  player->OnTriggerEnter(pickup("coin"));
  // An ordinary coin again: 20 plus the bonus of 4.
  EXPECT_EQ(coins() - before, 24);
}

TEST_F(PickupsTest, ACoinDuringCoinDoublePaysFortyPlusTheBonus) {
  player->OnTriggerEnter(pickup("coinDouble"));
  ScoreManager::instance->bonusOffset = 4;
  int before = coins();
  physics::Collider& coin = pickup("coin");
  player->OnTriggerEnter(coin);
  player->OnTriggerEnter(coin);  // coins stay: a second pass pays again
  // Two passes at 40 + 4 each make 88.
  EXPECT_EQ(coins() - before, 88);
  EXPECT_FALSE(coin.gameObject().isBeingDestroyed());
}

TEST_F(PickupsTest, PotionLastsTenSecondsAndShowsItsGlow) {
  steps(10);
  player->OnTriggerEnter(pickup("potion"));
  EXPECT_TRUE(player->isPotionGet);
  EXPECT_EQ(skins->blastTimer(), 0);
  EXPECT_TRUE(ball->find("particles/potion")->activeSelf());
  // The flag must be down at ten seconds sharp, while the glow is given until 10.6 to go out.
  seconds(10);
  EXPECT_FALSE(player->isPotionGet);
  seconds(0.6f);
  EXPECT_FALSE(ball->find("particles/potion")->activeSelf());
}

TEST_F(PickupsTest, MultiplyScoreIsOneAndAHalfForFiveSeconds) {
  player->OnTriggerEnter(pickup("multiplyScore"));
  EXPECT_FLOAT_EQ(player->multiplyScore, 1.5f);
  EXPECT_TRUE(ui->ui_Gameplay->find("multiplyScore")->activeSelf());
  seconds(5.1f);
  EXPECT_FLOAT_EQ(player->multiplyScore, 1);
}

TEST_F(PickupsTest, TheFirstPickupEverPausesWithItsHint) {
  // SetUp marked this hint as seen; deleting the key makes the pickup a first one again.
  PlayerPrefs::DeleteKey("speedBoost");
  player->OnTriggerEnter(pickup("speedBoost"));
  EXPECT_EQ(rt.time().timeScale, 0);
  EXPECT_TRUE(ui->ui_Gameplay->find("AllDemos/DemoSpeedBoost")->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("speedBoost"), 1);
}

// Every row of the power-up table, taken for the first time: its sound, its hint (seen once),
// its counter icon while it lasts, and the run's power-up flag until it lapses.
TEST_F(PickupsTest, EveryPowerUpIsTakenAsItsRowOfTheTableSays) {
  // The rows share one scene, so each power-up has to lapse before the next is taken.
  for (const PowerUp& row : kPowerUps) {
    SCOPED_TRACE(std::string(row.tag));
    PlayerPrefs::DeleteKey(std::string(row.hintKey));
    // Empties the list of sounds played so far, so the check below sees this pickup's sound alone.
    takeSounds();
    engine::GameObject* holder = nullptr;
    player->OnTriggerEnter(pickup(std::string(row.tag).c_str(), ball->transform().position(), &holder));
    EXPECT_TRUE(holder->isBeingDestroyed());
    EXPECT_TRUE(run->isPowerUp);
    EXPECT_EQ(takeSounds(), std::vector<int>{row.sound});
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(row.hintKey)), 1);
    EXPECT_TRUE(ui->ui_Gameplay->find("AllDemos/" + std::string(row.hint))->activeSelf());
    // May be null for a row without a counter icon, hence the null tests around activeSelf.
    engine::GameObject* icon = ui->ui_Gameplay->find(row.tag);
    EXPECT_EQ(icon && icon->activeSelf(), row.counterIcon);
    // The first pickup stopped time with its hint. Both the hint and the zero time scale must go,
    // or the power-up would not run out in the seconds that follow.
    ui->AllDemoDisable();
    rt.setTimeScale(1);
    seconds(row.seconds + 0.6f);
    EXPECT_FALSE(run->isPowerUp);
    EXPECT_FALSE(icon && icon->activeSelf());
  }
}

TEST_F(PickupsTest, KillVolumeSlowsTheBallOrGoesWithItsPropUnderPotion) {
  physics::Collider& plain = pickup("kill");
  player->OnTriggerEnter(plain);
  EXPECT_TRUE(plain.gameObject().isBeingDestroyed());
  EXPECT_FALSE(plain.gameObject().parent()->isBeingDestroyed());
  // The volume leaves four fifths of the forward speed: 40 * 0.8 = 32.
  EXPECT_NEAR(body->velocity().z, 32, 1e-3f);
  EXPECT_EQ(state(), GameStates::Running);

  // Set directly rather than through a pickup, so no potion timer is involved.
  player->isPotionGet = true;
  engine::GameObject* prop = nullptr;
  physics::Collider& guarded = pickup("kill", {0, 30, 100}, &prop);
  prop->addComponent<facetoplayer>();
  int before = coins();
  player->OnTriggerEnter(guarded);
  EXPECT_TRUE(prop->isBeingDestroyed());
  EXPECT_EQ(coins() - before, 2);
  // Still 32 from the first volume; a second slowing would have left 25.6.
  EXPECT_NEAR(body->velocity().z, 32, 1e-3f);
}

TEST_F(PickupsTest, BoostersToggleTheTunnelAndShootTheBallAlongTheirParent) {
  engine::GameObject* tube = nullptr;
  physics::Collider& entry = pickup("booster", {3, 40, 100}, &tube);
  // A quarter turn about y points the tube's forward along x, so a shot that kept the ball's old z
  // direction would fail the checks below.
  tube->transform().setEulerAngles({0, 90, 0});
  player->OnTriggerEnter(entry);
  EXPECT_TRUE(player->intunnel);
  EXPECT_TRUE(entry.gameObject().isBeingDestroyed());
  Vec3 p = ball->transform().position();
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 40);
  Vec3 v = body->velocity();
  Vec3 forward = tube->transform().forward() * 100;
  EXPECT_NEAR(v.x, forward.x, 1e-3f);
  EXPECT_NEAR(v.z, forward.z, 1e-3f);
  // The second booster switches the tunnel off again, although it is a different object from the
  // first.
  player->OnTriggerEnter(pickup("booster"));
  EXPECT_FALSE(player->intunnel);
}

TEST_F(PickupsTest, CameraoffGrowsTheCourseAndMissFailsTheRun) {
  physics::Collider& marker = pickup("cameraoff");
  player->OnTriggerEnter(marker);
  // The marker adds one stretch of course, which brings the list to two.
  EXPECT_EQ(run->Envoirment.size(), 2u);
  EXPECT_TRUE(marker.gameObject().isBeingDestroyed());
  EXPECT_TRUE(rt.log().contains("new path"));
  player->OnTriggerEnter(pickup("miss"));
  EXPECT_EQ(state(), GameStates::LevelFailed);
  EXPECT_FALSE(translate->enabled());
}

TEST_F(PickupsTest, RingsGoAndTheirBurstFollowsTwoSecondsLater) {
  engine::GameObject* ring = nullptr;
  player->OnTriggerEnter(pickup("circlepoint", {0, 30, 100}, &ring));
  EXPECT_TRUE(ring->isBeingDestroyed());
  steps(1);
  EXPECT_NE(rt.find("burst"), nullptr);
  seconds(2.1f);
  // One step and 105 more make 2.12 seconds, just past the burst's two.
  EXPECT_EQ(rt.find("burst"), nullptr);
}

TEST_F(PickupsTest, NothingHappensOutsideRunning) {
  // The same pickup that lifts the ball in the first test must now leave both flags down.
  setState(GameStates::LevelFailed);
  player->OnTriggerEnter(pickup("speedBoost"));
  EXPECT_FALSE(player->isflying);
  EXPECT_FALSE(run->isPowerUp);
}

}  // namespace
