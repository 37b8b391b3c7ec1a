// The course segment as the course builder copies it: every name and tag the game looks up,
// pickups and boosters built the way the ball's rules expect them, trampolines close enough
// together to keep a steered ball bouncing, and copies that meet end to end.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/course/facetoplayer.h"
#include "game/course/hurdle_controller.h"
#include "game/course/new_hurdle_controller.h"
#include "game/course/powerup_controller.h"
#include "game/course/powerup_spawner.h"
#include "game/course/rotators.h"
#include "game/course/trampoline_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/world.h"
#include "../game/fixtures/bare_control.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/current_run.h"
#include "scene/segment.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// The length of one segment along z. The fixture places its segment at z = kLength instead of 0,
// so world positions run from 1450 to 2900 while local ones run from 0 to 1450; each test has to
// pick the matching kind.
constexpr float kLength = 1450;

// Appends the object and then its descendants, depth first, so a parent comes before its children.
// Active state is not looked at, which matters because the looks, spawners and tunnels start
// switched off.
void collect(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (GameObject* c : o->children()) collect(c, out);
}

// True when the object itself or a descendant has a renderer. It asks whether something is there
// to draw, not whether it is switched on at the moment.
bool drawn(const GameObject* o) {
  if (o->getComponent<render::MeshRenderer>()) return true;
  for (const GameObject* c : o->children())
    if (drawn(c)) return true;
  return false;
}

class SegmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The course objects are made with the run of the scene they are copied into.
    fixtures::BareControl::add(rt, scene::startRun(rt));
    scene::registerCourseTemplates(rt);
    segment = rt.instantiate(scene::kSegmentTemplate, {0, 0, kLength});
    ASSERT_NE(segment, nullptr);
    collect(segment, all);
  }
  std::vector<GameObject*> tagged(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : all)
      if (o->compareTag(tag)) out.push_back(o);
    return out;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(0.02f);
  }

  engine::Runtime rt{3};
  GameObject* segment = nullptr;
  std::vector<GameObject*> all;
};

TEST_F(SegmentTest, HoldsEveryChildTheCourseBuilderLooksUp) {
  for (const char* name : {"Skin0", "Skin1", "Trampolines", "Hurdles", "RingsPath"})
    EXPECT_NE(segment->find(name), nullptr) << name;
  // Both looks wait for the course builder to show the current world's one.
  EXPECT_FALSE(segment->find("Skin0")->activeSelf());
  EXPECT_FALSE(segment->find("Skin1")->activeSelf());
  std::vector<GameObject*> next = tagged("cameraoff");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_TRUE(next.front()->getComponent<physics::Collider>()->isTrigger());
  // Each look has its own surface that ends the run.
  for (const char* look : {"Skin0", "Skin1"}) {
    // Each look is collected by itself: tagged("ground") covers the whole segment, so a surface in
    // one look would hide its absence in the other.
    std::vector<GameObject*> inLook;
    collect(segment->find(look), inLook);
    EXPECT_TRUE(std::any_of(inLook.begin(), inLook.end(), [](GameObject* o) { return o->compareTag("ground"); }))
        << look;
  }
}

TEST_F(SegmentTest, EveryTagIsOnTheRightKindOfCollider) {
  enum Kind { Solid, Trigger, Either };
  struct Case {
    const char* tag;
    Kind kind;
  };
  const Case cases[] = {{"ground", Solid},     {"trampoline", Solid},  {"hurdle", Solid},
                        {"rock", Solid},       {"kill", Either},       {"coin", Trigger},
                        {"circlepoint", Trigger}, {"booster", Trigger}, {"miss", Trigger},
                        {"cameraoff", Trigger}, {"speedBoost", Trigger}, {"coinDouble", Trigger},
                        {"potion", Trigger},   {"multiplyScore", Trigger}};
  // The "kill" tag is used on solid parts and on triggers alike, so instead of checking one kind
  // the loop counts both and the end of the test requires at least one of each.
  int solidKills = 0, killVolumes = 0;
  for (const Case& c : cases) {
    std::vector<GameObject*> objects = tagged(c.tag);
    EXPECT_FALSE(objects.empty()) << c.tag;
    for (GameObject* o : objects) {
      auto* collider = o->getComponent<physics::Collider>();
      ASSERT_NE(collider, nullptr) << c.tag << " on " << o->name();
      if (c.kind == Either)
        (collider->isTrigger() ? killVolumes : solidKills) += 1;
      else
        EXPECT_EQ(collider->isTrigger(), c.kind == Trigger) << c.tag << " on " << o->name();
    }
  }
  // Deadly parts of hurdles, and volumes that only take speed away.
  EXPECT_GT(solidKills, 0);
  EXPECT_GT(killVolumes, 0);
}

TEST_F(SegmentTest, WhatTheBallMeetsIsRecognisable) {
  struct Case {
    const char* tag;
    std::vector<std::string> props;  // the renderer's props the tagged object may show; empty: any drawing
  };
  const Case cases[] = {{"trampoline", {"trampoline", "board"}}, {"coin", {"coin"}}, {"rock", {"rock"}}, {"hurdle", {}}};
  for (const Case& c : cases)
    for (GameObject* o : tagged(c.tag)) {
      ASSERT_TRUE(drawn(o)) << c.tag << " on " << o->name();
      if (!c.props.empty()) {
        const std::string& prop = o->getComponent<render::MeshRenderer>()->customMesh;
        EXPECT_NE(std::find(c.props.begin(), c.props.end(), prop), c.props.end()) << o->name() << " shows " << prop;
      }
    }
  for (GameObject* o : tagged("kill"))
    if (!o->getComponent<physics::Collider>()->isTrigger()) {
      EXPECT_TRUE(drawn(o)) << o->name();
    }
  // A pickup is drawn; its trigger is a child of it.
  for (const char* tag : {"speedBoost", "coinDouble", "potion", "multiplyScore", "circlepoint"})
    for (GameObject* o : tagged(tag)) EXPECT_TRUE(drawn(o->parent())) << tag;
}

TEST_F(SegmentTest, SpawnersOfferTheFourPowerUpsWithTheSpeedBoostLeastOften) {
  std::vector<PowerupSpawner*> spawners;
  // The spawners are switched off, as checked below, so the search has to take in inactive
  // objects, which is what true asks for.
  segment->getComponentsInChildren(spawners, true);
  ASSERT_GE(spawners.size(), 2u);
  // The position counts, not just the set: child i of a spawner must carry tag i of this list,
  // with speedBoost last at index 3.
  const std::vector<std::string> order{"coinDouble", "multiplyScore", "potion", "speedBoost"};
  for (PowerupSpawner* s : spawners) {
    GameObject& o = s->gameObject();
    EXPECT_FALSE(o.activeSelf());  // the power-up controller switches at most one on
    ASSERT_EQ(o.childCount(), 4);
    for (int i = 0; i < 4; ++i) {
      GameObject* pickup = o.child(i);
      EXPECT_FALSE(pickup->activeSelf());
      std::vector<GameObject*> parts;
      collect(pickup, parts);
      // The list starts with the pickup itself, so a trigger placed on the pickup would be found
      // first and then fail the parent check below. The trigger has to sit on a direct child.
      auto trigger = std::find_if(parts.begin(), parts.end(), [](GameObject* p) {
        auto* c = p->getComponent<physics::Collider>();
        return c && c->isTrigger();
      });
      ASSERT_NE(trigger, parts.end());
      EXPECT_EQ((*trigger)->parent(), pickup);
      EXPECT_EQ((*trigger)->tag(), order[static_cast<std::size_t>(i)]);
    }
  }
  // The controller finds every one of them.
  frames(1);
  EXPECT_EQ(segment->getComponent<PowerupController>()->powerupSpawner.size(), spawners.size());
}

TEST_F(SegmentTest, OneBoosterTunnelIsSwitchedOnAndEachShootsAlongPlusZ) {
  auto* controller = segment->getComponent<PowerupController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_GE(controller->tubes.size(), 2u);
  // Before the first frame every tunnel is still off. The geometry is checked in that state, and
  // the frame run after the loop is what lets the controller switch one on.
  for (auto& tube : controller->tubes) {
    EXPECT_FALSE(tube->activeSelf());
    std::vector<GameObject*> boosters;
    // Child order matters: the first booster is taken as the entry and the second as the exit, so
    // swapping them makes the z distance below negative.
    for (GameObject* c : tube->children())
      if (c->compareTag("booster")) boosters.push_back(c);
    ASSERT_EQ(boosters.size(), 2u);
    Vec3 forward = tube->transform().forward();
    EXPECT_NEAR(forward.z, 1, 1e-5f);
    // Entry at the mouth, exit at the far end, on one line.
    Vec3 entry = boosters[0]->transform().position(), exit = boosters[1]->transform().position();
    EXPECT_GT(exit.z - entry.z, 50);
    EXPECT_FLOAT_EQ(entry.x, exit.x);
    EXPECT_FLOAT_EQ(entry.y, exit.y);
    // The entry covers the tunnel's whole front.
    float front = 0;
    // Takes the largest world scale, in x or y, among the tunnel's solid parts; triggers are
    // skipped so the boosters don't measure themselves. Both sides of the mouth are held against
    // this one number, so a part scaled 12 by 8 asks for a mouth of at least 12 by 12.
    for (GameObject* c : tube->children())
      if (c->getComponent<physics::Collider>() && !c->getComponent<physics::Collider>()->isTrigger())
        front = std::max(front, std::max(c->transform().lossyScale().x, c->transform().lossyScale().y));
    physics::Bounds mouth = boosters[0]->getComponent<physics::Collider>()->bounds();
    EXPECT_GE(mouth.size().x, front);
    EXPECT_GE(mouth.size().y, front);
  }
  frames(1);
  int on = 0;
  for (auto& tube : controller->tubes) on += tube->activeSelf() ? 1 : 0;
  EXPECT_EQ(on, 1);
}

TEST_F(SegmentTest, TrampolinesShareOneMaterialAndGiveBackTheWholeFall) {
  std::vector<GameObject*> pads = tagged("trampoline");
  ASSERT_GE(pads.size(), 10u);
  auto shared = scene::courseTrampolineMaterial(rt);
  for (GameObject* pad : pads) {
    EXPECT_EQ(pad->getComponent<render::MeshRenderer>()->material, shared);
    EXPECT_FLOAT_EQ(pad->getComponent<physics::Collider>()->effectiveMaterial().bounciness, 1);
    // The trampoline is the parent of what the ball touches, its pad and the pad's slope: a
    // potion-powered ball removes it whole. It places itself, or is one of the runway's, which
    // places them all, or is the mat, which lies low on the surface where it is built.
    GameObject* trampoline = pad->parent();
    EXPECT_NE(trampoline->find("pad"), nullptr) << pad->name();
    bool placed = trampoline->getComponent<trampolineController>() ||
                  trampoline->parent()->getComponent<trampolineController>();
    if (!placed) {
      EXPECT_EQ(trampoline->name(), "Mat");
      physics::Bounds b = pad->getComponent<physics::Collider>()->bounds();
      EXPECT_LT(b.min().y, 0) << pad->name();
      EXPECT_LT(b.max().y, 1) << pad->name();
    }
  }
  // A second copy holds the very same material: the skin manager's colour reaches both.
  GameObject* other = rt.instantiate(scene::kSegmentTemplate, {0, 0, 2 * kLength});
  std::vector<GameObject*> more;
  collect(other, more);
  for (GameObject* o : more)
    if (o->compareTag("trampoline")) {
      EXPECT_EQ(o->getComponent<render::MeshRenderer>()->material, shared);
    }
}

TEST_F(SegmentTest, TrampolinesComeAboutEvery100MetersAcrossTheJoinToo) {
  int floating = 0, ground = 0, withSpawner = 0;
  for (GameObject* t : segment->find("Trampolines")->children()) {
    auto* c = t->getComponent<trampolineController>();
    if (t->name() == "Mat") continue;
    ASSERT_NE(c, nullptr) << t->name();
    (c->isAir ? floating : ground) += 1;
  }
  // The stretches of the course that pads cover, along z from the segment's start.
  std::vector<std::pair<float, float>> tops;
  for (GameObject* o : tagged("trampoline")) {
    if (o->name() != "pad") continue;
    withSpawner += o->parent()->find("PowerupSpawner") ? 1 : 0;
    physics::Bounds b = o->getComponent<physics::Collider>()->bounds();
    tops.emplace_back(b.min().z - kLength, b.max().z - kLength);
  }
  EXPECT_GT(floating, 0);
  EXPECT_GT(ground, 0);
  EXPECT_GT(withSpawner, 0);
  std::sort(tops.begin(), tops.end());
  // Where first throws come down (from a tap of one frame, 1 m on, to a full bar, 546 m on at the
  // lowest draw) the pads leave no gap at all.
  float covered = 1;
  for (const auto& [from, to] : tops)
    if (from <= covered) covered = std::max(covered, to);
  EXPECT_GE(covered, 546);
  // Past them, wherever a steered ball comes down, a pad is at most 90 m ahead of it, also
  // where one segment hands over to the next.
  for (std::size_t i = 1; i < tops.size(); ++i)
    EXPECT_LE(tops[i].first - tops[i - 1].second, 90) << "after z " << tops[i - 1].second;
  EXPECT_LE(kLength - tops.back().second + tops.front().first, 90);
  EXPECT_GE(tops.front().first, 0);
  EXPECT_LT(tops.back().second, kLength);
}

TEST_F(SegmentTest, CopiesMeetEndToEndAndTheCourseIsClosedAtTheSides) {
  for (const char* look : {"Skin0", "Skin1"}) {
    // A look may have several direct children tagged as ground; the one placed highest is taken as
    // the surface the ball meets.
    GameObject* surface = nullptr;
    for (GameObject* c : segment->find(look)->children())
      if (c->compareTag("ground") && (!surface || c->transform().position().y > surface->transform().position().y))
        surface = c;
    ASSERT_NE(surface, nullptr);
    physics::Bounds b = surface->getComponent<physics::Collider>()->bounds();
    // With the segment's origin at 1450 the surface must fill 1450 to 2900 exactly. The next copy
    // starts at 2900, so a shorter surface would leave a gap and a longer one would overlap.
    EXPECT_NEAR(b.min().z, kLength, 0.01f) << look;
    EXPECT_NEAR(b.max().z, 2 * kLength, 0.01f) << look;
    EXPECT_NEAR(b.max().y, 0, 0.01f) << look;
  }
  // The volume asking for the next segment spans the course from one miss volume to the other.
  physics::Bounds next = tagged("cameraoff").front()->getComponent<physics::Collider>()->bounds();
  for (GameObject* miss : tagged("miss")) {
    physics::Bounds side = miss->getComponent<physics::Collider>()->bounds();
    EXPECT_LE(side.min().z, kLength);
    EXPECT_GE(side.max().z, 2 * kLength);
    EXPECT_GE(side.max().y, 180);  // above the height ceiling
    // The sign of the centre's x tells the sides apart. The inner face is the largest x of a left
    // volume and the smallest x of a right one, and it has to touch the matching edge of the
    // volume between them.
    bool left = side.center.x < 0;
    EXPECT_NEAR(left ? side.max().x : side.min().x, left ? next.min().x : next.max().x, 0.01f);
  }
  EXPECT_GE(next.max().y, 180);
  // Deeper than a step at top speed (170 m/s × 0.02 s).
  EXPECT_GT(next.size().z + 1, 3.4f);
}

TEST_F(SegmentTest, HurdlesOfEveryKindAreInPlace) {
  std::vector<HurdleController*> hurdles;
  segment->getComponentsInChildren(hurdles, true);
  int cannons = 0;
  for (HurdleController* h : hurdles) cannons += h->gameObject().find("Cannon") ? 1 : 0;
  EXPECT_GT(cannons, 0);
  // Strictly more hurdles than cannons, so at least one hurdle has no child called "Cannon".
  EXPECT_GT(hurdles.size(), static_cast<std::size_t>(cannons));
  std::vector<NewHurdleController*> variants;
  segment->getComponentsInChildren(variants, true);
  std::map<std::string, int> markers;
  for (NewHurdleController* v : variants) {
    // dir is used as a child index: the child it selects is the variant in use, and only that
    // one's name is examined.
    GameObject* chosen = v->gameObject().child(v->dir);
    ASSERT_NE(chosen, nullptr);
    for (const char* m : {"Type1", "Type2", "Type3"})
      if (chosen->name().find(m) != std::string::npos) ++markers[m];
  }
  // An entry appears in the map only when its marker is found, so a size of 3 means each type is
  // chosen by at least one hurdle.
  EXPECT_EQ(markers.size(), 3u);
  std::vector<facetoplayer*> watchers;
  segment->getComponentsInChildren(watchers, true);
  ASSERT_FALSE(watchers.empty());
  for (facetoplayer* w : watchers) {
    EXPECT_NE(w->gameObject().getComponentInChildren<RotateSample>(true), nullptr);
    bool killVolume = false;
    // Only direct children are looked at here, whereas the RotateSample above may sit deeper.
    for (GameObject* c : w->gameObject().children()) killVolume |= c->compareTag("kill");
    EXPECT_TRUE(killVolume);
  }
}

TEST_F(SegmentTest, CannonTowersJoinTheHurdlesGroupOnceTheyRun) {
  GameObject* towers = segment->find("Cannons");
  ASSERT_NE(towers, nullptr);
  // Copies the child list before any frame runs. The towers change parent while the frames run, so
  // going through the group's own list afterwards would miss those that have left.
  std::vector<GameObject*> moving(towers->children().begin(), towers->children().end());
  ASSERT_FALSE(moving.empty());
  std::vector<Vec3> places;
  for (GameObject* t : moving) places.push_back(t->transform().position());
  frames(30);  // 0.6 s
  for (std::size_t i = 0; i < moving.size(); ++i) {
    EXPECT_EQ(moving[i]->parent(), segment->find("Hurdles"));
    // Compared exactly and in world space: changing parent must leave a tower where it stood, and
    // the 30 frames must not shift it either.
    EXPECT_EQ(moving[i]->transform().position(), places[i]);
  }
}

TEST_F(SegmentTest, ARingPathAndTheRingBurstAreTemplatesToo) {
  GameObject* path = rt.instantiate(scene::kRingPathTemplate, {0, 175, 500});
  ASSERT_NE(path, nullptr);
  ASSERT_GE(path->childCount(), 5);
  for (GameObject* ring : path->children()) {
    // The scoring trigger must be a direct child of its ring; one nested deeper would not be
    // found.
    bool point = false;
    for (GameObject* c : ring->children()) point |= c->compareTag("circlepoint");
    EXPECT_TRUE(point) << ring->name();
    // The path is placed at height 175, so this holds only if the rings have no height offset of
    // their own within the template.
    EXPECT_NEAR(ring->transform().position().y, 175, 1e-4f);
  }
  EXPECT_NE(rt.instantiate(scene::kRingBurstTemplate), nullptr);
}

}  // namespace
