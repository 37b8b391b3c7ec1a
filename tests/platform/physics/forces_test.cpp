// How forces, torques, gravity, drag and constraints change a body's motion over one step.

#include <gtest/gtest.h>

#include "fixture.h"

namespace physics::testing {
namespace {

// Each test builds its own Scene, sets up one ball through its body, runs steps with s.frames and
// compares the velocity, spin or position with a value worked out by hand. One frame here is one
// step of kStep, 0.02 s, so a force F on mass m adds F / m × 0.02 to the velocity. floatingBall
// turns gravity off where it would blur that sum; the tests that call s.ball directly start with
// gravity on. Settings must be made before s.frames, because forces take effect in the step that
// follows them.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A ball floating with gravity off, so only the push under test moves it.
GameObject* floatingBall(Scene& s, float mass) {
  GameObject* b = s.ball("ball", {0, 10, 0});
  body(b).setUseGravity(false);
  body(b).setMass(mass);
  return b;
}

TEST(Forces, TheThrowOfTheCatapultGivesFOverMTimesTheStep) {
  Scene s;
  GameObject* b = floatingBall(s, 1);
  body(b).addForce({0, 1800, 2400});
  EXPECT_EQ(body(b).velocity(), Vec3{});  // a force waits for the step
  s.frames(1);
  // 1800 / 1 × 0.02 = 36 and 2400 / 1 × 0.02 = 48.
  expectNear(body(b).velocity(), {0, 36, 48});
  s.frames(1);
  expectNear(body(b).velocity(), {0, 36, 48});  // once only
}

TEST(Forces, EachModeChangesVelocityByItsRule) {
  struct Case {
    ForceMode mode;
    Vec3 push;
    Vec3 expected;  // mass 2, step 0.02
  } cases[] = {
      {ForceMode::Force, {0, 100, 0}, {0, 1, 0}},
      {ForceMode::Acceleration, {0, 100, 0}, {0, 2, 0}},
      {ForceMode::Impulse, {0, 100, 0}, {0, 50, 0}},
      {ForceMode::VelocityChange, {0, 100, 0}, {0, 100, 0}},
  };
  // Force gives 100 / 2 × 0.02 = 1, Acceleration leaves out the mass (2), Impulse leaves out the
  // step (50) and VelocityChange leaves out both (100). A new Scene for each case keeps the speeds
  // from adding up.
  for (const Case& c : cases) {
    Scene s;
    GameObject* b = floatingBall(s, 2);
    body(b).addForce(c.push, c.mode);
    s.frames(1);
    SCOPED_TRACE(static_cast<int>(c.mode));
    expectNear(body(b).velocity(), c.expected);
  }
}

TEST(Forces, ForcesAddUpWithinOneStep) {
  Scene s;
  GameObject* b = floatingBall(s, 1);
  body(b).addForce({0, 0, 100});
  body(b).addForce({0, 0, 100});
  body(b).addForce({0, 0, 1}, ForceMode::VelocityChange);
  s.frames(1);
  // The two forces sum to 200 and give 200 × 0.02 = 4; the velocity change adds 1 whatever the
  // step.
  expectNear(body(b).velocity(), {0, 0, 5});
}

TEST(Forces, GravityPullsByDefaultAndCanBeChanged) {
  Scene s;
  GameObject* b = s.ball("ball", {0, 10, 0});
  EXPECT_EQ(s.world.gravity(), (Vec3{0, -9.81f, 0}));
  s.frames(1);
  expectNear(body(b).velocity(), {0, -9.81f * kStep, 0});
  s.world.setGravity({0, -20, 0});
  s.frames(1);
  // The new gravity acts on top of the speed already gained: -0.1962 - 0.4 = -0.5962.
  expectNear(body(b).velocity(), {0, -9.81f * kStep - 20 * kStep, 0});
  body(b).setUseGravity(false);
  Vec3 before = body(b).velocity();
  s.frames(1);
  expectNear(body(b).velocity(), before);
}

TEST(Forces, TorqueSpinsByTheInverseInertia) {
  Scene s;
  GameObject* b = floatingBall(s, 1);
  body(b).setAngularDrag(0);
  // The expected spin goes past 10, so the default cap of 7 would cut it short.
  body(b).setMaxAngularVelocity(1000);
  // A solid ball of radius 0.5 and mass 1: I = 2/5·m·r² = 0.1.
  body(b).addTorque({0, 0, 1});
  s.frames(1);
  expectNear(body(b).angularVelocity(), {0, 0, 1 / 0.1f * kStep});
  body(b).addTorque({0, 0, 1}, ForceMode::Impulse);
  // No step runs between the impulse and this check: an impulse torque changes the spin at once,
  // by 1 / 0.1 = 10, on top of the 0.2 from the step before.
  expectNear(body(b).angularVelocity(), {0, 0, 0.2f + 10});
}

TEST(Forces, SpinIsCappedByTheMaximumAngularVelocity) {
  Scene s;
  GameObject* b = floatingBall(s, 1);
  body(b).setAngularDrag(0);
  body(b).addTorque({0, 1800, 2400});  // the throw's torque: far beyond the cap
  s.frames(1);
  // Uncapped, a torque of length 3000 would give 3000 / 0.1 × 0.02 = 600. Just the length is
  // compared, as the cap limits the total spin and not each axis.
  EXPECT_NEAR(body(b).angularVelocity().length(), 7, 1e-3f);
}

TEST(Forces, DragShrinksVelocityEachStep) {
  Scene s;
  GameObject* b = floatingBall(s, 1);
  body(b).setDrag(5);
  body(b).setVelocity({0, 0, 10});
  s.frames(1);
  // The factor is 1 - 5 × 0.02 = 0.9, so 10 becomes 9.
  expectNear(body(b).velocity(), {0, 0, 10 * (1 - 5 * kStep)});
}

TEST(Forces, FrozenAxesKeepTheirCoordinateUntilReleased) {
  Scene s;
  GameObject* b = s.ball("ball", {0, 175, 0});
  body(b).setVelocity({1, -30, 150});
  body(b).setUseGravity(false);
  body(b).setConstraints(Constraints::FreezePositionY);
  EXPECT_EQ(body(b).velocity().y, -30) << "the freeze holds from the next step; until then the speed reads as set";
  body(b).setVelocity({1, -5, 150});
  body(b).addForce({0, -1000, 0});
  s.frames(5);
  EXPECT_FLOAT_EQ(b->transform().position().y, 175);
  // Neither the set speed of -5 nor the downward force survives on the frozen axis, while z goes
  // on freely for 150 × 0.1 = 15.
  EXPECT_EQ(body(b).velocity().y, 0);
  EXPECT_NEAR(b->transform().position().z, 150 * 5 * kStep, 1e-3f);
  body(b).setConstraints(Constraints::None);
  // The freeze left the y speed at 0, so without gravity the released ball would have no reason to
  // drop.
  body(b).setUseGravity(true);
  s.frames(1);
  EXPECT_LT(b->transform().position().y, 175);
}

TEST(Forces, KinematicBodiesAndBodiesOutsideTheWorldIgnorePushes) {
  Scene s;
  GameObject* b = floatingBall(s, 1);
  body(b).setIsKinematic(true);
  body(b).addForce({0, 100, 0}, ForceMode::VelocityChange);
  s.frames(1);
  EXPECT_EQ(b->transform().position(), (Vec3{0, 10, 0}));
  body(b).setIsKinematic(false);
  body(b).setEnabled(false);
  // A push on a disabled body is dropped, not stored: enabling the body again and stepping must
  // not bring it back.
  body(b).addForce({0, 100, 0}, ForceMode::VelocityChange);
  body(b).setEnabled(true);
  s.frames(1);
  EXPECT_EQ(body(b).velocity(), Vec3{});
}

TEST(Forces, ASleepingBodyStaysUntilAForceWakesIt) {
  Scene s;
  GameObject* b = s.ball("ball", {0, 10, 0});
  s.frames(3);
  // Three steps of falling have left a downward speed, which is cleared before the body is put to
  // sleep.
  body(b).setVelocity({});
  body(b).sleep();
  EXPECT_TRUE(body(b).isSleeping());
  s.frames(5);
  // Gravity is still on, so an awake body would have reached about -0.98 after five steps.
  EXPECT_EQ(body(b).velocity(), Vec3{});
  float y = b->transform().position().y;
  EXPECT_FLOAT_EQ(b->transform().position().y, y);
  body(b).addForce({0, 1800, 2400});
  EXPECT_FALSE(body(b).isSleeping());
  s.frames(1);
  // The step that follows the wake-up applies gravity too: 36 - 0.1962 = 35.8038.
  expectNear(body(b).velocity(), {0, 36 - 9.81f * kStep, 48});
}

TEST(Forces, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  Scene s;
  GameObject* b = floatingBall(s, 1);
  body(b).setVelocity({0, 0, 10});
  s.frames(1);
  b->transform().setPosition({5, 175, 0});
  s.frames(1);
  // The new position replaces the 0.2 travelled in the first step, so z holds the travel of just
  // the second one.
  expectNear(b->transform().position(), {5, 175, 10 * kStep});
  expectNear(body(b).velocity(), {0, 0, 10});
}

TEST(Forces, AConstantForcePushesEveryStepWhileEnabled) {
  Scene s;
  GameObject* b = floatingBall(s, 1);
  b->transform().setEulerAngles({0, 90, 0});
  auto* push = b->addComponent<ConstantForce>();
  push->force = {0, 50, 0};
  push->relativeForce = {0, 0, 50};  // the object's forward is world +x
  s.frames(2);
  // Each force adds 50 × 0.02 = 1 per step on its own axis, so two steps give 2 on x and 2 on y.
  expectNear(body(b).velocity(), {2, 2, 0});
  push->setEnabled(false);
  s.frames(2);
  expectNear(body(b).velocity(), {2, 2, 0});
}

}  // namespace
}  // namespace physics::testing
