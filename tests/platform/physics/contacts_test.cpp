// Contact and trigger callbacks: when they come, how often, and what they carry.

#include <gtest/gtest.h>

#include "fixture.h"

namespace physics::testing {
namespace {

// A ground slab whose top is at y = 0, with a recorder.
GameObject* ground(Scene& s, float bounciness = 0) {
  GameObject* g = s.box("ground", {0, -0.5f, 0}, {40, 1, 40}, bounciness);
  // Scene::ball adds a recorder but Scene::box does not, and recorder() dereferences the component
  // it finds, so a box needs one before it is asked.
  g->addComponent<Recorder>();
  return g;
}

TEST(Contacts, ARestingBallReportsOneContactUntilItLeavesAndComesBack) {
  Scene s;
  GameObject* g = ground(s);
  GameObject* b = s.ball("ball", {0, 2, 0});
  s.frames(100);
  ASSERT_EQ(recorder(b).contacts.size(), 1u);
  EXPECT_EQ(recorder(b).contacts[0].other, "ground");
  ASSERT_EQ(recorder(g).contacts.size(), 1u);
  EXPECT_EQ(recorder(g).contacts[0].other, "ball");
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);

  // Lifting the ball off ends the contact, so the second landing counts as a new one on both
  // sides.
  b->transform().setPosition({0, 2, 0});
  s.frames(100);
  EXPECT_EQ(recorder(b).contacts.size(), 2u);
  EXPECT_EQ(recorder(g).contacts.size(), 2u);
}

// Resting or rolling, a ball stays in contact with the surface under it: the solver lifting it
// a hair clear of the surface is no new landing.
TEST(Contacts, ABallRestingOrRollingStaysInItsOneContact) {
  struct Case {
    const char* label;
    float bounciness;
    Vec3 velocity, spin;
  } cases[] = {
      {"resting", 0, {}, {}},
      {"rolling on its spin", 0.6f, {}, {2, 0, 0}},
      {"rolling forward, spinning on", 0.6f, {0, 0, 0.9f}, {1.8f, 0.2f, 0}},
      {"sliding sideways", 0.6f, {1.5f, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Scene s;
    s.world.setGravity({0, -9.81f, 0});
    // The ground as the course lays it: a long scaled slab.
    GameObject* g = s.box("ground", {0, -1, 100}, {10, 2, 10});
    // The scale stretches the slab to 400 by 1450 with its top still at y = 0, so a ball drifting
    // for 20 seconds at these speeds stays well away from an edge.
    g->transform().setLocalScale({40, 1, 145});
    GameObject* b = s.ball("ball", {0, 0.5f, 0}, 0.5f, c.bounciness);
    body(b).setAngularDrag(0.05f);
    // Lets the ball settle into its first contact before it is set moving, so that any further
    // contact must come from the motion.
    s.frames(25);
    ASSERT_EQ(recorder(b).contacts.size(), 1u);
    body(b).setVelocity(c.velocity);
    body(b).setAngularVelocity(c.spin);
    // 20 seconds of simulated time, enough for a contact that flickers on and off to show up as a
    // second entry.
    s.frames(1000);
    EXPECT_EQ(recorder(b).contacts.size(), 1u);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.01f);
  }
}

TEST(Contacts, TheCallbackSeesTheBounceAndThePointsOfTheMeeting) {
  Scene s;
  GameObject* g = ground(s);
  GameObject* b = s.ball("ball", {0, 3, 0}, 0.5f, 1.0f);
  while (recorder(b).contacts.empty() && s.rt.time().frameCount < 200) s.frames(1);
  // The loop above stops in the frame of the first contact, or after 200 frames if none comes;
  // that second case fails here.
  ASSERT_EQ(recorder(b).contacts.size(), 1u);
  const Recorder::Contact& hit = recorder(b).contacts[0];
  EXPECT_GT(hit.velocity.y, 2.0f);  // already going up again
  EXPECT_LT(hit.collision.relativeVelocity.y, -5.0f);  // met the ground falling
  ASSERT_FALSE(hit.collision.contacts.empty());
  const ContactPoint& p = hit.collision.contacts[0];
  EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(p.point.y, 0, 0.05f);   // on the ground's surface
  EXPECT_LE(p.separation, 0.001f);
  // collider(), transform() and rigidbody() describe the other party. The ground is a collider
  // without a body, hence the null below.
  EXPECT_EQ(&hit.collision.collider(), g->getComponent<Collider>());
  EXPECT_EQ(&hit.collision.transform(), &g->transform());
  EXPECT_EQ(hit.collision.rigidbody(), nullptr);

  // The ground gets the same meeting mirrored: the normal points towards it, the relative velocity
  // changes sign, and the other body is the ball's.
  const Recorder::Contact& seen = recorder(g).contacts.at(0);
  EXPECT_NEAR(seen.collision.contacts.at(0).normal.y, -1, 1e-3f);
  EXPECT_GT(seen.collision.relativeVelocity.y, 5.0f);
  EXPECT_EQ(seen.collision.rigidbody(), &body(b));
}

TEST(Contacts, TwoBodiesMeetingBothHearItOnce) {
  Scene s;
  s.world.setGravity({});
  GameObject* left = s.ball("left", {-3, 0, 0});
  GameObject* right = s.ball("right", {3, 0, 0});
  body(left).setVelocity({5, 0, 0});
  body(right).setVelocity({-5, 0, 0});
  s.frames(60);
  ASSERT_EQ(recorder(left).contacts.size(), 1u);
  ASSERT_EQ(recorder(right).contacts.size(), 1u);
  EXPECT_EQ(recorder(left).contacts[0].other, "right");
  // The relative velocity is the receiver's own minus the other's: 5 - (-5) = 10 for the left
  // ball, -10 for the right one. The normal points towards the receiver, which is -x for the left
  // ball.
  EXPECT_NEAR(recorder(left).contacts[0].collision.relativeVelocity.x, 10, 0.01f);
  EXPECT_NEAR(recorder(right).contacts[0].collision.relativeVelocity.x, -10, 0.01f);
  EXPECT_NEAR(recorder(left).contacts[0].collision.contacts.at(0).normal.x, -1, 1e-3f);
  EXPECT_LT(body(left).velocity().x, 0.5f);  // the push went both ways
}

TEST(Contacts, BouncinessCombinesByTheRuleThatWins) {
  struct Case {
    float ball, floor;
    Combine rule;  // the floor's rule; the ball keeps Average
    float rebound;  // share of the impact speed that comes back
  } cases[] = {
      {1, 0, Combine::Average, 0.5f},
      {1, 0, Combine::Minimum, 0},
      {0.5f, 0.5f, Combine::Multiply, 0.25f},
      {0.2f, 0.8f, Combine::Maximum, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rule));
    Scene s;
    GameObject* g = ground(s);
    // bouncy() makes a new material on each call, so changing the rule here affects this floor
    // alone.
    auto floorMaterial = Scene::bouncy(c.floor);
    floorMaterial->bounceCombine = c.rule;
    // The floor's rule must win over the ball's Average. In the last three rows averaging would
    // give 0.5 each time, while the expected shares are 0, 0.5 * 0.5 = 0.25 and the larger value
    // 0.8, so a wrong winner shows.
    g->getComponent<Collider>()->setMaterial(floorMaterial);
    GameObject* b = s.ball("ball", {0, 3, 0});
    b->getComponent<Collider>()->setMaterial(Scene::bouncy(c.ball));
    while (recorder(b).contacts.empty() && s.rt.time().frameCount < 200) s.frames(1);
    ASSERT_EQ(recorder(b).contacts.size(), 1u);
    const Recorder::Contact& hit = recorder(b).contacts[0];
    // The ball falls onto a floor at rest, so the downward relative velocity is the impact speed.
    // The recorded velocity is the one after the bounce, and the quotient is the share returned.
    float impact = -hit.collision.relativeVelocity.y;
    EXPECT_NEAR(hit.velocity.y / impact, c.rebound, 0.06f);
  }
}

TEST(Contacts, RemovingTheMaterialFallsBackToTheDefault) {
  Scene s;
  ground(s);
  GameObject* b = s.ball("ball", {0, 3, 0}, 0.5f, 1.0f);
  auto* sphere = b->getComponent<Collider>();
  EXPECT_EQ(sphere->effectiveMaterial().bounciness, 1);
  sphere->setMaterial(nullptr);
  EXPECT_EQ(sphere->material(), nullptr);
  // Compares addresses: the fallback is the shared default material itself, not a copy with equal
  // values.
  EXPECT_EQ(&sphere->effectiveMaterial(), &defaultMaterial());
  while (recorder(b).contacts.empty() && s.rt.time().frameCount < 200) s.frames(1);
  ASSERT_EQ(recorder(b).contacts.size(), 1u);
  // With the old material still in effect, averaging 1 with the ground's 0 would return half the
  // impact speed, far above this limit.
  EXPECT_LT(recorder(b).contacts[0].velocity.y, 0.3f);
}

// Runs the same scene for both ways of taking a collider out, disabling the component or
// deactivating its object, since each must remove it and bring it back.
TEST(Contacts, CollidersOutOfTheWorldGiveNoContactsOrTriggersUntilTheyReturn) {
  enum class Off { DisabledCollider, InactiveObject };
  for (Off off : {Off::DisabledCollider, Off::InactiveObject}) {
    SCOPED_TRACE(static_cast<int>(off));
    Scene s;
    GameObject* g = ground(s);
    GameObject* volume = s.box("coin", {0, 1.5f, 0}, {2, 1, 2});
    volume->getComponent<Collider>()->setIsTrigger(true);
    GameObject* b = s.ball("ball", {0, 3, 0});
    auto setPresent = [&](bool on) {
      for (GameObject* o : {g, volume}) {
        if (off == Off::DisabledCollider)
          o->getComponent<Collider>()->setEnabled(on);
        else
          o->setActive(on);
      }
    };
    // Done before the first frame, so neither collider takes part in a step until it returns.
    setPresent(false);
    s.frames(60);
    EXPECT_TRUE(recorder(b).contacts.empty());
    EXPECT_TRUE(recorder(b).triggers.empty());
    // Falling below the slab shows that the ground was really out, and not merely silent.
    EXPECT_LT(b->transform().position().y, -1.0f);

    setPresent(true);
    b->transform().setPosition({0, 3, 0});
    // The fall has built up speed, and setting the position does not clear it; without this the
    // second drop would not start from rest.
    body(b).setVelocity({});
    s.frames(60);
    EXPECT_EQ(recorder(b).contacts.size(), 1u);
    EXPECT_EQ(recorder(b).triggers.size(), 1u);
  }
}

// Sinks through the ground on the first touch, as a water landing does.
struct DropsThrough : engine::Behaviour {
  // The collider goes away while its contact is still being delivered, so the world must cope with
  // a collider vanishing inside a callback.
  void OnCollisionEnter(const Collision&) override { gameObject().getComponent<Collider>()->setEnabled(false); }
};

TEST(Contacts, ACallbackMayTakeItsOwnColliderOut) {
  Scene s;
  ground(s);
  GameObject* b = s.ball("ball", {0, 2, 0});
  b->addComponent<DropsThrough>();
  s.frames(80);
  // The recorder still hears the one landing, and sinking through the slab adds no second contact.
  EXPECT_EQ(recorder(b).contacts.size(), 1u);
  EXPECT_LT(b->transform().position().y, -1.0f);
}

TEST(Contacts, ARemovedObjectLeavesTheWorldWhenItsRemovalTakesEffect) {
  Scene s;
  GameObject* g = ground(s);
  GameObject* b = s.ball("ball", {0, 2, 0});
  s.frames(60);
  ASSERT_EQ(recorder(b).contacts.size(), 1u);
  std::size_t before = s.world.objectCount();
  // Removal is deferred, so the collider stays counted until the next frame has run.
  s.rt.destroy(g);
  EXPECT_EQ(s.world.objectCount(), before);  // still there until the frame ends
  s.frames(1);
  EXPECT_EQ(s.world.objectCount(), before - 1);
  s.frames(60);
  // The ball had come to rest, so losing its support has to set it falling again.
  EXPECT_LT(b->transform().position().y, -1.0f);
  EXPECT_EQ(recorder(b).contacts.size(), 1u);
  // The ray runs from y = 5 down to y = -5. Neither the removed ground nor the ball, which has
  // dropped out of reach by now, may answer it.
  EXPECT_FALSE(s.world.raycast({0, 5, 0}, {0, -1, 0}, 10));

  s.rt.destroy(b);
  s.frames(1);
  EXPECT_EQ(s.world.objectCount(), 0u);
}

TEST(Contacts, TriggersReportOnceAndDoNotPush) {
  Scene s;
  GameObject* volume = s.box("coin", {0, 0, 0}, {4, 1, 4});
  volume->getComponent<Collider>()->setIsTrigger(true);
  volume->addComponent<Recorder>();
  GameObject* b = s.ball("ball", {0, 3, 0});
  // Falls beside the volume, which reaches x = 2, as a reference: equal heights after 60 frames
  // mean that the trigger did not slow or push the other ball.
  GameObject* freeBall = s.ball("free", {10, 3, 0});
  s.frames(60);
  EXPECT_EQ(recorder(b).triggers, std::vector<std::string>{"coin"});
  EXPECT_EQ(recorder(volume).triggers, std::vector<std::string>{"ball"});
  EXPECT_TRUE(recorder(b).contacts.empty());
  EXPECT_FLOAT_EQ(b->transform().position().y, freeBall->transform().position().y);

  // The ball has fallen out of the volume by now, so passing through it again is a new entry and
  // is reported again.
  b->transform().setPosition({0, 3, 0});
  body(b).setVelocity({});
  s.frames(60);
  EXPECT_EQ(recorder(b).triggers.size(), 2u);
}

TEST(Contacts, AStaticColliderMovedByCodeIsSeenAtItsNewPlace) {
  Scene s;
  GameObject* g = ground(s);
  // Moved before the first frame. The slab now covers x = 80 to 120, so the ball has nothing
  // beneath it until the slab returns.
  g->transform().setPosition({100, -0.5f, 0});
  GameObject* b = s.ball("ball", {0, 2, 0});
  s.frames(10);
  // Setting the transform is enough; nothing tells the world about the move. The ball has been
  // falling for 0.2 s and is still above the slab.
  g->transform().setPosition({0, -0.5f, 0});
  s.frames(60);
  EXPECT_EQ(recorder(b).contacts.size(), 1u);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);

  // The reverse case: the ball at rest must notice that its support has gone.
  g->transform().setPosition({100, -0.5f, 0});
  s.frames(60);
  EXPECT_LT(b->transform().position().y, -1.0f);
}

TEST(Contacts, AStaticColliderMovedEveryStepCarriesWhatRestsOnIt) {
  Scene s;
  GameObject* lift = ground(s);
  GameObject* b = s.ball("ball", {0, 0.5f, 0});
  // Lets the ball settle before the lift starts.
  s.frames(20);
  for (int i = 0; i < 30; ++i) {
    lift->transform().translate({0, 2.5f * kStep, 0});  // rises at 2.5 m/s
    s.frames(1);
  }
  // The lift has no body and so no velocity of its own, yet the ball must take on the speed of its
  // movement, 0.05 per step of 0.02 s. After 30 steps both are 1.5 higher, which puts the ball
  // near y = 2.
  EXPECT_NEAR(body(b).velocity().y, 2.5f, 0.3f);
  EXPECT_NEAR(b->transform().position().y, 0.5f + 30 * 2.5f * kStep, 0.1f);
}

TEST(Contacts, AStaticColliderSwungIntoATriggerReportsIt) {
  Scene s;
  GameObject* launcher = s.box("launcher", {0, 5, 0}, {1, 1, 1});
  launcher->getComponent<Collider>()->setIsTrigger(true);
  launcher->addComponent<Recorder>();
  GameObject* arm = s.box("arm", {-5, 5, 0}, {0.5f, 0.5f, 0.5f});
  arm->setTag("arm");
  arm->addComponent<Recorder>();
  // The arm goes from x = -5 to 5 in steps of 0.5 and overlaps the launcher during several of
  // them, at -0.5, 0 and 0.5, but each side may hear of it once. Neither object has a body.
  for (int i = 0; i < 20; ++i) {
    arm->transform().translate({0.5f, 0, 0});
    s.frames(1);
  }
  EXPECT_EQ(recorder(launcher).triggers, std::vector<std::string>{"arm"});
  EXPECT_EQ(recorder(arm).triggers, std::vector<std::string>{"launcher"});
}

// A trigger switched on around a collider that does not move (the catapult's arm already where
// the launcher's volume appears) reports it once, as one swept into it would.
TEST(Contacts, ATriggerSwitchedOnAroundACollidersAtRestReportsIt) {
  Scene s;
  GameObject* arm = s.box("arm", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
  arm->addComponent<Recorder>();
  GameObject* asleep = s.ball("asleep", {3, 0.5f, 0});
  s.box("ground", {3, -0.5f, 0}, {4, 1, 4});
  s.frames(200);
  // The rest of the test depends on the ball being asleep, as a sleeping body is the case that
  // could be missed.
  ASSERT_TRUE(body(asleep).isSleeping());
  GameObject* launcher = s.box("launcher", {0, 5, 0}, {1, 1, 1});
  launcher->getComponent<Collider>()->setIsTrigger(true);
  launcher->addComponent<Recorder>();
  // Switched off before any frame runs, so creating the volume around the arm reports nothing.
  launcher->setActive(false);
  // Spans y = 0.2 to 1.8: it takes in most of the ball but stays clear of the ground's top at 0,
  // which would otherwise be reported too.
  GameObject* pad = s.box("pad", {3, 1, 0}, {1.6f, 1.6f, 1.6f});
  pad->getComponent<Collider>()->setIsTrigger(true);
  pad->addComponent<Recorder>();
  pad->setActive(false);
  s.frames(2);
  launcher->setActive(true);
  pad->setActive(true);
  s.frames(30);
  EXPECT_EQ(recorder(launcher).triggers, std::vector<std::string>{"arm"});
  EXPECT_EQ(recorder(arm).triggers, std::vector<std::string>{"launcher"});
  // The pad lists the ball once, although the ball neither moved nor woke by itself.
  EXPECT_EQ(recorder(pad).triggers, std::vector<std::string>{"asleep"});
}

TEST(Contacts, ABodyOnAParentHearsItsChildrensContacts) {
  Scene s;
  ground(s);
  GameObject* rig = s.rt.createObject("rig");
  rig->transform().setPosition({0, 2, 0});
  GameObject* foot = s.rt.createObject("foot", rig);
  foot->transform().setLocalPosition({0, -0.5f, 0});
  auto* footCollider = foot->addComponent<SphereCollider>();
  footCollider->setRadius(0.25f);
  // Added after the child's collider, which the body must gather from below its own object.
  auto* rb = rig->addComponent<Rigidbody>();
  rig->addComponent<Recorder>();
  foot->addComponent<Recorder>();
  EXPECT_EQ(footCollider->attachedRigidbody(), rb);
  s.frames(80);
  ASSERT_EQ(recorder(rig).contacts.size(), 1u);
  // The rig has no collider of its own, so thisCollider() is how its callback learns which child
  // was touched.
  EXPECT_EQ(&recorder(rig).contacts[0].collision.thisCollider(), footCollider);
  // The child with the collider hears the contact too, once, and not instead of the body's object.
  EXPECT_EQ(recorder(foot).contacts.size(), 1u);
  // The foot hangs 0.5 below the rig and has a radius of 0.25, so the rig rests at 0.75.
  EXPECT_NEAR(rig->transform().position().y, 0.75f, 0.03f);
}

}  // namespace
}  // namespace physics::testing
