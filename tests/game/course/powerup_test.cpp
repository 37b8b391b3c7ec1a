// Power-up controller and spawner: one tube switched on, at most one spawner (one segment in
// two), the spawner's doubled draw for child 3, and pickups hidden while a power-up is in force.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "course_fixture.h"
#include "game/core/game_controller.h"
#include "game/course/powerup_controller.h"
#include "game/course/powerup_spawner.h"

namespace {

using course_test::Fixture;

// A segment-like object: tubes and spawners (each with `pickups` inactive children) beneath a
// controller; spawners inactive, as the template has them.
struct Segment {
  PowerupController* controller = nullptr;
  std::vector<engine::GameObject*> tubes;
  std::vector<engine::GameObject*> spawners;
};

Segment makeSegment(Fixture& f, int tubes, int spawners, int pickups = 4) {
  Segment s;
  f.flags();
  engine::GameObject* root = f.make("segment");
  for (int i = 0; i < tubes; ++i) {
    s.tubes.push_back(f.make("Tube" + std::to_string(i), root));
    s.tubes.back()->setActive(false);
  }
  // Spawners at different depths: under a trampoline and in a group of their own.
  engine::GameObject* trampoline = f.make("Trampoline", f.make("Trampolines", root));
  engine::GameObject* group = f.make("PowerUps", root);
  for (int i = 0; i < spawners; ++i) {
    engine::GameObject* spawner = f.make("PowerupSpawner", i % 2 == 0 ? trampoline : group);
    spawner->addComponent<PowerupSpawner>(f.context);
    for (int k = 0; k < pickups; ++k) f.make("pickup" + std::to_string(k), spawner)->setActive(false);
    spawner->setActive(false);
    s.spawners.push_back(spawner);
  }
  s.controller = root->addComponent<PowerupController>();
  s.controller->tubes.assign(s.tubes.begin(), s.tubes.end());
  return s;
}

int countActive(const std::vector<engine::GameObject*>& objects) {
  int n = 0;
  for (engine::GameObject* o : objects) n += o->activeSelf() ? 1 : 0;
  return n;
}

TEST(PowerupController, SwitchesOneTubeOnAndOneSpawnerInAboutHalfTheSegments) {
  Fixture f(7);
  constexpr int kSegments = 1000;
  std::vector<Segment> segments;
  for (int i = 0; i < kSegments; ++i) segments.push_back(makeSegment(f, 3, 6));
  f.frames(1);
  int offering = 0;
  std::array<int, 3> tubeChosen{};
  for (const Segment& s : segments) {
    ASSERT_EQ(countActive(s.tubes), 1);
    for (std::size_t t = 0; t < s.tubes.size(); ++t) tubeChosen[t] += s.tubes[t]->activeSelf() ? 1 : 0;
    int on = countActive(s.spawners);
    ASSERT_LE(on, 1);
    offering += on;
    // Every spawner beneath, inactive ones included, in hierarchy order.
    ASSERT_EQ(s.controller->powerupSpawner.size(), 6u);
  }
  EXPECT_NEAR(offering, kSegments / 2, 70);
  for (int chosen : tubeChosen) EXPECT_NEAR(chosen, kSegments / 3, 65);
}

TEST(PowerupController, NotFirstStillSwitchesATubeButNeverASpawner) {
  Fixture f(3);
  std::vector<Segment> segments;
  for (int i = 0; i < 200; ++i) {
    segments.push_back(makeSegment(f, 2, 4));
    segments.back().controller->isfirst = false;
  }
  f.frames(1);
  for (const Segment& s : segments) {
    EXPECT_EQ(countActive(s.tubes), 1);
    EXPECT_EQ(countActive(s.spawners), 0);
    EXPECT_TRUE(s.controller->powerupSpawner.empty());
  }
}

TEST(PowerupController, OtherTubesKeepTheStateTheTemplateGaveThem) {
  Fixture f;
  Segment s = makeSegment(f, 3, 1);
  for (engine::GameObject* t : s.tubes) t->setActive(true);
  f.frames(1);
  EXPECT_EQ(countActive(s.tubes), 3);
}

// Spawners switched on by hand, `perScene` at once in each of `scenes` seeded scenes, each
// drawing from its scene's generator; the offered child of each spawn, counted.
std::vector<int> offeredCounts(int scenes, int perScene, int pickups) {
  std::vector<int> counts(static_cast<std::size_t>(pickups), 0);
  for (int scene = 0; scene < scenes; ++scene) {
    Fixture f(static_cast<std::uint32_t>(100 + scene));
    f.flags();
    std::vector<PowerupSpawner*> all;
    for (int i = 0; i < perScene; ++i) {
      engine::GameObject* o = f.make("PowerupSpawner");
      for (int k = 0; k < pickups; ++k) f.make("pickup", o)->setActive(false);
      all.push_back(o->addComponent<PowerupSpawner>(f.context));
    }
    f.frames(1);
    for (PowerupSpawner* s : all) {
      int active = 0;
      for (engine::GameObject* c : s->gameObject().children()) active += c->activeSelf() ? 1 : 0;
      EXPECT_EQ(active, 1);
      EXPECT_TRUE(s->gameObject().child(s->random)->activeSelf());
      ++counts[static_cast<std::size_t>(s->random)];
    }
  }
  return counts;
}

TEST(PowerupSpawner, ChildThreeComesUpInAboutOneSpawnOfSixteen) {
  constexpr int kSpawns = 16000;
  std::vector<int> counts = offeredCounts(40, kSpawns / 40, 4);
  // 1/16 and 5/16 of the spawns; the margins are about four standard deviations.
  EXPECT_NEAR(counts[3], kSpawns / 16, 120);
  for (int child : {0, 1, 2}) EXPECT_NEAR(counts[static_cast<std::size_t>(child)], kSpawns * 5 / 16, 240);
}

TEST(PowerupSpawner, WithFiveChildrenChildThreeIsOneInTwentyFive) {
  constexpr int kSpawns = 10000;
  std::vector<int> counts = offeredCounts(25, kSpawns / 25, 5);
  EXPECT_NEAR(counts[3], kSpawns / 25, 80);
  // 1/5 + 1/25 each for the others.
  for (int child : {0, 1, 2, 4}) EXPECT_NEAR(counts[static_cast<std::size_t>(child)], kSpawns * 6 / 25, 170);
}

TEST(PowerupSpawner, WithThreeChildrenEveryChildIsEquallyLikely) {
  constexpr int kSpawns = 9000;
  std::vector<int> counts = offeredCounts(30, kSpawns / 30, 3);
  for (int c : counts) EXPECT_NEAR(c, kSpawns / 3, 200);
}

struct PowerUpScene : ::testing::Test {
  void SetUp() override {
    run = f.make("GameController")->addComponent<GameController>(f.context);
    engine::GameObject* o = f.make("PowerupSpawner");
    for (int k = 0; k < 4; ++k) f.make("pickup" + std::to_string(k), o)->setActive(false);
    spawner = o->addComponent<PowerupSpawner>(f.context);
    f.frames(1);
    offered = spawner->gameObject().child(spawner->random);
  }
  Fixture f;
  GameController* run = nullptr;
  PowerupSpawner* spawner = nullptr;
  engine::GameObject* offered = nullptr;
};

TEST_F(PowerUpScene, AnOfferedPickupHidesWhileAPowerUpIsInForceAndComesBack) {
  ASSERT_TRUE(offered->activeSelf());
  run->isPowerUp = true;
  f.frames(1);
  EXPECT_FALSE(offered->activeSelf());
  run->isPowerUp = false;
  f.frames(1);
  EXPECT_TRUE(offered->activeSelf());
}

TEST_F(PowerUpScene, ACollectedPickupIsGoneForGoodAndNoOtherChildStandsIn) {
  f.rt.destroy(offered);
  f.frames(1);
  run->isPowerUp = true;
  f.frames(1);
  run->isPowerUp = false;
  f.frames(1);
  EXPECT_EQ(spawner->gameObject().childCount(), 3);
  for (engine::GameObject* c : spawner->gameObject().children()) EXPECT_FALSE(c->activeSelf());
}

}  // namespace
