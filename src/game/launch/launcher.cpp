#include "game/launch/launcher.h"

#include "game/ball/player_controller.h"
#include "game/state/run_control.h"
#include "game/state/run_flow.h"
#include "game/state/tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {
// The throw direction before scaling: up 1.5 for every 2 forward, a steep lob.
constexpr float throwUp = 1.5f;
constexpr float throwForward = 2;
// The height given to the controller's direction before it is normalised again (sin 45°).
constexpr float directionLift = 0.70710677f;
}  // namespace

Launcher::Launcher(RunContext& run) : run_(run) { run.seat(static_cast<CatapultThrow&>(*this), *this); }

void Launcher::OnTriggerEnter(physics::Collider& other) {
  if (!other.gameObject().compareTag(tags::arm)) return;
  // Only the swing of a started run throws: a release in Loading arms the trigger around an arm
  // that the bar still moves, and the ball stays on it.
  if (!run_.flow().is(GameStates::Running)) return;
  Shoot(run_.control().GetBall(), 1, false);
}

void Launcher::Shoot(engine::GameObject* ball, float myShootPower, bool revive) {
  if (!ball) return;
  ball->setParent(nullptr, true);
  physics::Rigidbody* body = ballRigidbody.get();
  if (!body) {
    body = ball->addComponent<physics::Rigidbody>();
    body->setMass(1);
    ballRigidbody = body;
  }
  body->setUseGravity(true);
  body->setVelocity({});
  body->sleep();
  body->setCollisionDetection(physics::CollisionDetection::Continuous);
  if (auto* player = ball->getComponent<PlayerController>()) player->setEnabled(true);
  ball->transform().setRotation(engine::Quat::identity());
  myShoot(ball, myShootPower, revive);
}

void Launcher::myShoot(engine::GameObject* ball, float myShootPower, bool revive) {
  engine::Vec3 p = run_.control().throwOrigin();
  p = p.normalized();
  p.y = directionLift;
  engine::Vec3 d = p.normalized();
  float m = run_.launchPower().fill;
  power = power * (revive ? 1 : m) * myShootPower;
  engine::Vec3 throwVector = engine::Vec3{d.x, throwUp, throwForward} * power;
  physics::Rigidbody* body = ballRigidbody ? ballRigidbody.get() : ball->getComponent<physics::Rigidbody>();
  if (!body) return;
  body->addForce(throwVector, physics::ForceMode::Force);
  body->addTorque(throwVector, physics::ForceMode::Force);
}
