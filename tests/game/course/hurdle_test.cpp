// Hurdles: an ordinary one scatters itself (whole −7..6 sideways, 10..100 up), a cannon one
// stays and joins its segment's "Hurdles" group after 0.5 s; the three-variant hurdle lifts
// itself to its variant's height and shows the variant only while the ball is within 400; a
// watcher turns to face the ball within its distance band.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "course_fixture.h"
#include "game/ball/player_controller.h"
#include "game/course/facetoplayer.h"
#include "game/course/hurdle_controller.h"
#include "game/course/new_hurdle_controller.h"

namespace {

using course_test::Fixture;
using engine::Vec3;

// Builds hurdles by hand under groups placed like those of a course segment, runs frames of 0.02 s
// and checks where each hurdle ends up and what it shows. Placement happens on a hurdle's first
// frame, so the tests note the position before it and compare afterwards. A direct child named
// Cannon makes a hurdle stay put and change its parent later; others scatter at random. The
// three-variant hurdle and the watcher depend on the distance to the ball, which the tests set on
// both sides of each limit.
TEST(HurdleController, AnOrdinaryHurdleMovesByAWholeSidestepAndALift) {
  Fixture f(21);
  const Vec3 start{2, 5, 850};
  engine::GameObject* hurdles = f.make("Hurdles", nullptr, {0, 0, 1450});
  std::vector<HurdleController*> all;
  // The sample is large enough to reach every outcome: 14 sidesteps share 2000 hurdles, about 143
  // each, and about 22 lifts fall in each one-unit slice at the ends of 10..100. The fixed seed
  // makes the run repeatable.
  for (int i = 0; i < 2000; ++i) {
    engine::GameObject* o = f.make("Hurdle", hurdles, start);
    f.make("bar", o);
    all.push_back(o->addComponent<HurdleController>());
  }
  f.frames(1);
  std::set<int> sides;
  // Each starts at the opposite end of the range, so the first hurdle already narrows both.
  float lowest = 100, highest = 10;
  for (HurdleController* h : all) {
    // Local positions are compared because the parent group stands at z 1450.
    Vec3 moved = h->transform().localPosition() - start;
    EXPECT_EQ(moved.x, std::round(moved.x));
    EXPECT_GE(moved.y, 10);
    EXPECT_LE(moved.y, 100);
    EXPECT_EQ(moved.z, 0);
    EXPECT_FALSE(h->child);
    sides.insert(static_cast<int>(moved.x));
    lowest = std::min(lowest, moved.y);
    highest = std::max(highest, moved.y);
  }
  // Every whole number from −7 to 6 turns up, and 7 never does.
  std::set<int> expected;
  for (int x = -7; x <= 6; ++x) expected.insert(x);
  EXPECT_EQ(sides, expected);
  EXPECT_LT(lowest, 11);
  EXPECT_GT(highest, 99);
}

// A segment with a "Cannons" group beside (or without) its "Hurdles" group.
struct CannonScene : ::testing::Test {
  // The tower's world position is {-25, 0, 3370}. The two groups are offset differently, so a move
  // to Hurdles that kept the local position instead would put it at {-26, 3, 3370}, and the
  // position checks would catch that.
  engine::GameObject* build(bool withHurdlesGroup) {
    segment = f.make("segment", nullptr, {0, 0, 2900});
    if (withHurdlesGroup) hurdles = f.make("Hurdles", segment, {0, 3, 0});
    engine::GameObject* cannons = f.make("Cannons", segment, {1, 0, 0});
    engine::GameObject* tower = f.make("CannonTower", cannons, {-26, 0, 470});
    cannon = f.make("Cannon", tower, {0, 26, 0});
    controller = tower->addComponent<HurdleController>();
    return tower;
  }
  Fixture f;
  engine::GameObject* segment = nullptr;
  engine::GameObject* hurdles = nullptr;
  engine::GameObject* cannon = nullptr;
  HurdleController* controller = nullptr;
};

TEST_F(CannonScene, StaysInPlaceAndJoinsHurdlesHalfASecondLater) {
  engine::GameObject* tower = build(true);
  Vec3 world = tower->transform().position();
  f.frames(1);
  EXPECT_EQ(controller->child.get(), cannon);
  EXPECT_EQ(tower->transform().position(), world);
  // With the first frame this makes 0.42 s, still short of the half second; the next 0.2 s brings
  // it to 0.62 s.
  f.seconds(0.4f);
  EXPECT_EQ(tower->parent()->name(), "Cannons");
  f.seconds(0.2f);
  EXPECT_EQ(tower->parent(), hurdles);
  EXPECT_EQ(tower->transform().position(), world);
}

TEST_F(CannonScene, TheWaitStandsStillWhileTheGameIsPaused) {
  engine::GameObject* tower = build(true);
  f.frames(1);
  f.rt.setTimeScale(0);
  // A hundred frames pass here at time scale 0. None may count towards the wait, which had used at
  // most one frame before the pause.
  f.seconds(2);
  EXPECT_EQ(tower->parent()->name(), "Cannons");
  f.rt.setTimeScale(1);
  f.seconds(0.6f);
  EXPECT_EQ(tower->parent(), hurdles);
}

TEST_F(CannonScene, WithoutAHurdlesGroupItEndsAtTheTopOfTheSceneStillInPlace) {
  engine::GameObject* tower = build(false);
  Vec3 world = tower->transform().position();
  f.frames(1);
  f.seconds(0.6f);
  // The tower must leave Cannons even with no group to join, so it ends without a parent but at
  // the same world position.
  EXPECT_EQ(tower->parent(), nullptr);
  EXPECT_EQ(tower->transform().position(), world);
}

TEST_F(CannonScene, OnlyADirectChildNamedCannonCounts) {
  engine::GameObject* tower = build(true);
  cannon->setName("barrel");
  f.make("Cannon", cannon);  // a grandchild does not make a cannon hurdle
  Vec3 local = tower->transform().localPosition();
  f.frames(1);
  EXPECT_FALSE(controller->child);
  // The sidestep can be 0, but the lift is at least 10, so an ordinary hurdle's position is sure
  // to differ.
  EXPECT_NE(tower->transform().localPosition(), local);
}

// A three-variant hurdle and a ball to measure the distance from.
struct NewHurdleScene : ::testing::Test {
  // dir is the index of the child that serves as the variant. All children start hidden, so one
  // that is active later was switched on by the controller.
  NewHurdleController* build(int dir, const std::vector<std::string>& children, Vec3 at = {3, 7, 760}) {
    engine::GameObject* o = f.make("NewHurdle", f.make("Hurdles", nullptr, {0, 0, 1450}), at);
    for (const std::string& name : children) f.make(name, o)->setActive(false);
    auto* h = o->addComponent<NewHurdleController>();
    h->dir = dir;
    return h;
  }
  void SetUp() override {
    ball = f.make("ball");
    // The component is there but disabled, so that only the test moves the ball.
    ball->addComponent<PlayerController>(f.context)->setEnabled(false);
  }
  Fixture f;
  engine::GameObject* ball = nullptr;
};

TEST_F(NewHurdleScene, EachVariantLiftsTheHurdleToItsHeightOnTheCourseLine) {
  struct Case {
    const char* name;
    float height;
  };
  // The marker may stand anywhere in the name, as in big Type2. The neighbours at indexes 0 and 2
  // carry markers for a height of 100, so a result of 20 can only come from the child at dir.
  const Case cases[] = {{"Type1_Beam", 100}, {"Type2_Gate", 20}, {"Type3_Spinner", 100}, {"big Type2", 20}};
  for (const Case& c : cases) {
    NewHurdleController* h = build(1, {"Type3_Other", c.name, "Type1_Other"});
    f.frames(1);
    // The template's x of 3 and y of 7 are replaced, while its z is kept: 1450 + 760 = 2210.
    EXPECT_EQ(h->transform().position(), (Vec3{0, c.height, 1450 + 760})) << c.name;
  }
}

TEST_F(NewHurdleScene, AVariantWithoutAMarkerKeepsTheTemplatePlace) {
  NewHurdleController* h = build(0, {"Plain"});
  Vec3 world = h->transform().position();
  f.frames(1);
  EXPECT_EQ(h->transform().position(), world);
}

TEST_F(NewHurdleScene, TheVariantShowsOnlyWhileTheBallIsCloserThan400) {
  NewHurdleController* h = build(1, {"Type1", "Plain", "Type3"}, {0, 0, 0});
  f.frames(1);  // unmarked: the hurdle stays at the origin
  engine::GameObject* variant = h->gameObject().child(1);
  struct Case {
    float ballZ;
    bool shown;
  };
  // Before, at and past the boundary, both ways along the course.
  const Case cases[] = {{-500, false}, {-399.9f, true}, {0, true}, {399.9f, true}, {400, false}, {1000, false}};
  for (const Case& c : cases) {
    ball->transform().setPosition({0, 0, 1450 + c.ballZ});
    f.frames(1);
    EXPECT_EQ(variant->activeSelf(), c.shown) << "ball at z " << c.ballZ;
  }
  // The other children must have stayed hidden throughout, even with the ball at the hurdle.
  EXPECT_FALSE(h->gameObject().child(0)->activeSelf());
  EXPECT_FALSE(h->gameObject().child(2)->activeSelf());
}

TEST(FaceToPlayer, TurnsToTheBallOnlyStrictlyInsideTheDistanceBand) {
  struct Case {
    float distance;
    bool turns;
  };
  // Both limits lie outside the band: 50 and 250 leave the prop alone, 50.5 and 249.5 turn it.
  const Case cases[] = {{49, false}, {50, false}, {50.5f, true}, {150, true}, {249.5f, true}, {250, false}, {400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // A fresh scene for each distance keeps a turn made in one case from being read in the next.
    engine::Runtime rt{1};
    engine::GameObject* ball = rt.createObject("ball");
    ball->transform().setPosition({c.distance, 0, 0});
    engine::GameObject* prop = rt.createObject("hurdle");
    prop->addComponent<facetoplayer>();
    rt.frame(course_test::kFrame);
    float yaw = prop->transform().eulerAngles().y;
    // The ball lies along +x and the prop starts facing +z, so facing the ball means a yaw of 90°,
    // and 0 means it never turned.
    EXPECT_NEAR(yaw, c.turns ? 90 : 0, 1e-3f);
  }
}

}  // namespace
