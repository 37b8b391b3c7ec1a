// Trampoline placement: floating ones at local height 60 with a random x and an endless 3-unit
// bob, ground ones at a random height from 5 to 15, both keeping what the template fixes.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "course_fixture.h"
#include "game/course/trampoline_controller.h"
#include "platform/tween/tween.h"

namespace {

using course_test::Fixture;
using engine::Vec3;

trampolineController* addTrampoline(Fixture& f, engine::GameObject* parent, Vec3 local, bool isAir) {
  engine::GameObject* o = f.make("Trampoline", parent, local);
  auto* t = o->addComponent<trampolineController>();
  t->isAir = isAir;
  return t;
}

TEST(TrampolinePlacement, FloatingOnesSitAt60WithADrawnXAndKeepTheirZ) {
  Fixture f;
  engine::GameObject* row = f.make("Trampolines", nullptr, {0, 7, 1450});
  // Template heights that must not matter: below, at and far above 60.
  const std::vector<Vec3> templates{{0, 0, 130}, {5, 60, 420}, {-8, 500, 990}};
  std::vector<trampolineController*> all;
  for (int copy = 0; copy < 100; ++copy)
    for (Vec3 local : templates) all.push_back(addTrampoline(f, row, local, true));
  f.frames(1);
  float lowest = 10, highest = -10;
  for (std::size_t i = 0; i < all.size(); ++i) {
    Vec3 local = all[i]->transform().localPosition();
    EXPECT_EQ(local.y, 60);
    EXPECT_EQ(local.z, templates[i % templates.size()].z);
    EXPECT_GE(local.x, -10);
    EXPECT_LE(local.x, 10);
    lowest = std::min(lowest, local.x);
    highest = std::max(highest, local.x);
  }
  // Drawn across the whole width, not kept from the template.
  EXPECT_LT(lowest, -9);
  EXPECT_GT(highest, 9);
}

TEST(TrampolinePlacement, FloatingOnesSinkThreeUnitsInASecondAndRiseBackForever) {
  Fixture f;
  engine::GameObject* row = f.make("Trampolines", nullptr, {0, 5, 0});
  trampolineController* t = addTrampoline(f, row, {0, 0, 300}, true);
  f.frames(1);  // the start hook places it and asks for the bob
  const float top = 65;  // the world height after placement: the bob is measured there
  ASSERT_FLOAT_EQ(t->transform().position().y, top);
  struct Sample {
    float seconds;
    float y;
  };
  // Linear, there and back every two seconds, and still going after many rounds.
  const Sample samples[] = {{0.5f, top - 1.5f}, {1.0f, top - 3}, {1.5f, top - 1.5f}, {2.0f, top}, {21.0f, top - 3}};
  float done = 0;
  for (const Sample& s : samples) {
    f.seconds(s.seconds - done);
    done = s.seconds;
    EXPECT_NEAR(t->transform().position().y, s.y, 0.07f) << "after " << s.seconds << " s";
  }
  EXPECT_TRUE(tween::isTweening(t->gameObject()));
}

TEST(TrampolinePlacement, BobStandsStillWhileTheGameIsPaused) {
  Fixture f;
  trampolineController* t = addTrampoline(f, nullptr, {0, 0, 0}, true);
  f.frames(1);
  f.seconds(0.5f);
  float y = t->transform().position().y;
  f.rt.setTimeScale(0);
  f.seconds(3);
  EXPECT_FLOAT_EQ(t->transform().position().y, y);
}

TEST(TrampolinePlacement, GroundOnesKeepXAndZAndDrawAHeightFrom5To15) {
  Fixture f;
  engine::GameObject* row = f.make("Trampolines", nullptr, {3, 0, 2900});
  std::vector<trampolineController*> all;
  for (int i = 0; i < 300; ++i) all.push_back(addTrampoline(f, row, {-14, 10, 520}, false));
  f.frames(1);
  float lowest = 15, highest = 5;
  for (trampolineController* t : all) {
    Vec3 local = t->transform().localPosition();
    EXPECT_EQ(local.x, -14);
    EXPECT_EQ(local.z, 520);
    EXPECT_GE(local.y, 5);
    EXPECT_LE(local.y, 15);
    lowest = std::min(lowest, local.y);
    highest = std::max(highest, local.y);
  }
  EXPECT_LT(lowest, 5.5f);
  EXPECT_GT(highest, 14.5f);
  EXPECT_FALSE(tween::isTweening(all.front()->gameObject()));
}

TEST(TrampolinePlacement, RemembersItsPowerupSpawnerChildWhenItHasOne) {
  Fixture f;
  trampolineController* with = addTrampoline(f, nullptr, {}, false);
  engine::GameObject* spawner = f.make("PowerupSpawner", &with->gameObject());
  trampolineController* without = addTrampoline(f, nullptr, {}, true);
  f.make("pad", &without->gameObject());
  f.frames(1);
  EXPECT_EQ(with->powerupSpawner.get(), spawner);
  EXPECT_FALSE(without->powerupSpawner);
}

TEST(TrampolinePlacement, AHiddenGroupPlacesNothingUntilItIsShown) {
  Fixture f;
  engine::GameObject* row = f.make("Trampolines");
  row->setActive(false);
  trampolineController* t = addTrampoline(f, row, {2, 0, 100}, true);
  f.frames(5);
  EXPECT_EQ(t->transform().localPosition(), (Vec3{2, 0, 100}));
  row->setActive(true);
  f.frames(1);
  EXPECT_EQ(t->transform().localPosition().y, 60);
}

}  // namespace
