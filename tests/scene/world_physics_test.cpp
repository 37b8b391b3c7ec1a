// The world's physics choices hold up in the simulation: a trampoline throws a falling ball back
// up with its forward speed kept, even at the top speed, and a rock gives back much less.

#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/physics.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/physics_settings.h"

namespace {

namespace settings = scene::physics_settings;

class WorldPhysics : public testing::Test {
 protected:
  WorldPhysics() {
    rt.service<physics::World>().setGravity(settings::gravity);
    ball = rt.createObject("ball");
    auto* sphere = ball->addComponent<physics::SphereCollider>();
    sphere->setRadius(settings::ballRadius);
    sphere->setMaterial(std::make_shared<physics::PhysicMaterial>(settings::ballMaterial()));
    body = ball->addComponent<physics::Rigidbody>();
    body->setMass(settings::ballMass);
    body->setDrag(settings::ballDrag);
    body->setCollisionDetection(physics::CollisionDetection::Continuous);
  }
  void surface(physics::PhysicMaterial material) {
    engine::GameObject* pad = rt.createObject("pad");
    pad->transform().setPosition({0, -0.5f, 0});
    auto* box = pad->addComponent<physics::BoxCollider>();
    box->setSize({20, 1, 400});
    box->setMaterial(std::make_shared<physics::PhysicMaterial>(material));
  }
  // Drops the ball onto the surface and returns the highest upward speed seen afterwards.
  float bounce(engine::Vec3 velocity) {
    ball->transform().setPosition({0, 3, -150});
    body->setVelocity(velocity);
    float best = 0;
    for (int i = 0; i < 100; ++i) {
      rt.frame(0.02f);
      best = std::max(best, body->velocity().y);
    }
    return best;
  }
  engine::Runtime rt{3};
  engine::GameObject* ball = nullptr;
  physics::Rigidbody* body = nullptr;
};

TEST_F(WorldPhysics, ATrampolineGivesTheFallBackAndKeepsTheForwardSpeed) {
  surface(settings::trampolineMaterial());
  float up = bounce({0, -40, 60});
  EXPECT_GT(up, 0.9f * 40);
  EXPECT_NEAR(body->velocity().z, 60, 1);
}

TEST_F(WorldPhysics, AtTopSpeedTheBallDoesNotGoThroughATrampoline) {
  surface(settings::trampolineMaterial());
  float up = bounce({0, -60, 170});
  EXPECT_GT(up, 0.9f * 60);
  EXPECT_GT(ball->transform().position().y, 0);
}

TEST_F(WorldPhysics, ARockThrowsTheBallBackMuchLess) {
  surface(settings::rockMaterial());
  float up = bounce({0, -40, 0});
  EXPECT_GT(up, 5);
  EXPECT_LT(up, 0.7f * 40);
}

}  // namespace
