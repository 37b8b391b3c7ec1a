// The ball's contact rules: what touching a solid collider means, by the other object's tag.
// The bounce itself is the physics response; these rules add speed, rewards and effects.

#include "game/audio/sound_manager.h"
#include "game/audio/sound_numbers.h"
#include "game/audio/vibration.h"
#include "game/ball/player_controller.h"
#include "game/ball/potion_breakable.h"
#include "game/cameras/camera_follow.h"
#include "game/looks/skin_manager.h"
#include "game/state/run_control.h"
#include "game/state/run_flow.h"
#include "game/state/tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera_controller.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"

namespace {

// Below this speed a rock is fatal; faster, the ball glances off.
constexpr float rockSafeSpeed = 30;
// A hurdle hit halves the ball's velocity.
constexpr float hurdleSlowdown = 0.5f;
// The trampoline's dip when the ball lands on it.
constexpr float trampolineDip = 0.35f;
constexpr float trampolineDipSeconds = 1.0f;
constexpr std::int64_t bouncePulseMs = 20;
constexpr int trampolineCoins = 10;
constexpr int potionCoins = 2;
// The sparkle of a bounce, the pickups' burst, lasts as long as theirs.
constexpr float bounceBurstLife = 2;

// Null when there is no main camera or it lacks the component, so callers test the result before
// using it.
template <class T>
T* onMainCamera(engine::Runtime& rt) {
  render::Camera* camera = render::Camera::main(rt);
  return camera ? camera->gameObject().getComponent<T>() : nullptr;
}

void hideCineCamera(RunControl& control) {
  if (engine::GameObject* camera = control.flightCamera()) camera->setActive(false);
}

}  // namespace

// Picks one rule by the other object's tag; a tag not listed here has no effect. Outside Running
// only the ground still counts, so a ball that lands after the run has ended gets its landing
// sound but does not fail the level again.
void PlayerController::OnCollisionEnter(const physics::Collision& collision) {
  engine::GameObject* other = &collision.gameObject();
  const std::string& tag = other->tag();
  // A collision reported without contact points places its effects at the ball's own position.
  engine::Vec3 contact = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  bool ground = tag == tags::ground;
  bool running = run_.flow().is(GameStates::Running);
  if (!running) {
    if (ground) HandleGroundContact(contact, false);
    return;
  }
  if (ground) {
    HandleGroundContact(contact, true);
  } else if (tag == tags::destination) {
    // The order matters: the ball is destroyed last because the steps before it still use its
    // body, position and material. The splash is hung on the destination, not on the ball, so it
    // does not go with it.
    SetTouchTranslate(false);
    Stop();
    run_.flow().LevelComplete();
    Splash(contact, other);
    DestructionBallParticle(transform().position());
    runtime().destroy(&gameObject());
  } else if (tag == tags::miss) {
    if (auto* follow = onMainCamera<CameraFollow>(runtime())) follow->setEnabled(false);
    run_.flow().LevelFailed();
    SetSwipeDetector(false);
  } else if (tag == tags::trampoline) {
    // With the potion the ball breaks the trampoline instead of bouncing: the pad's parent is
    // destroyed, a pad without a parent stays, and the pay is 2 coins rather than 10. Both
    // branches speed the ball up.
    if (isPotionGet) {
      ball_SpeedUp();
      if (other->parent()) runtime().destroy(other->parent());
      payCoins(potionCoins);
      SoundManager::Play(sound_numbers::trampoline);
    } else {
      ball_SpeedUp();
      SkinManager::call(&SkinManager::resetPlayerColor);
      Vibration::Vibrate(bouncePulseMs);
      payCoins(trampolineCoins);
      run_.control().set_touch();
      if (auto* push = gameObject().getComponent<physics::ConstantForce>()) push->setEnabled(false);
      // Seen as well as heard: the pad's dip alone is too small to notice from the camera.
      if (engine::GameObject* burst = runtime().instantiate(ringParticle, contact))
        runtime().destroy(burst, bounceBurstLife);
      // The tween starts the pad below its place and springs it back up: a pad at y 2 starts at
      // 1.65 and returns to 2 within a second.
      tween::moveFrom(*other, tween::Args()
                                  .set(tween::key::y, other->transform().position().y - trampolineDip)
                                  .set(tween::key::time, trampolineDipSeconds)
                                  .set(tween::key::easeType, tween::EaseType::spring));
      SoundManager::Play(sound_numbers::trampoline);
    }
  } else if (tag == tags::kill) {
    if (isPotionGet) {
      // The collider that was hit may be one piece of a larger obstacle. The object carrying
      // PotionBreakable goes as a whole; without one, only the piece that was hit goes.
      auto* whole = other->getComponentInParent<PotionBreakable>();
      runtime().destroy(whole ? &whole->gameObject() : other);
      payCoins(potionCoins);
    } else {
      DestructionBallParticle(contact);
      killPlayer();
    }
  } else if (tag == tags::hurdle) {
    // All three axes are halved, so (4, -6, 60) becomes (2, -3, 30). The hit costs speed but does
    // not end the run.
    if (rb) rb->setVelocity(rb->velocity() * hurdleSlowdown);
    SoundManager::Play(sound_numbers::hurdleHit);
    DestructionBallParticle(transform().position());
  } else if (tag == tags::rock) {
    // The length counts falling and sideways speed too: a ball at (0, -20, 25) moves at about 32
    // and survives, although its forward speed is below 30.
    if (rb && rb->velocity().length() < rockSafeSpeed) {
      DestructionBallParticle(contact);
      killPlayer();
    }
  }
}

void PlayerController::HandleGroundContact(engine::Vec3 contactPoint, bool running) {
  SkinManager* skins = SkinManager::instance;
  // Without a skin manager the ground counts as solid: the ball keeps its collider and makes no
  // water splash.
  bool waterWorld = skins && skins->skinNo == 0;
  if (running) {
    SetSwipeDetector(false);
    if (d_direction) d_direction->setActive(false);
    if (auto* follow = onMainCamera<render::FollowCameraController>(runtime())) follow->setEnabled(false);
    hideCineCamera(run_.control());
    if (rb) rb->setVelocity({});
    SetTouchTranslate(false);
  } else {
    if (d_direction) d_direction->setActive(false);
    SetSwipeDetector(false);
    hideCineCamera(run_.control());
    SetTouchTranslate(false);
  }
  if (!waterWorld) {
    SoundManager::Play(sound_numbers::groundWorld1);
  } else {
    SoundManager::Play(sound_numbers::groundWorld0);
    // With its collider off, the ball can sink through the water instead of resting on it.
    if (auto* collider = gameObject().getComponent<physics::Collider>()) collider->setEnabled(false);
    WaterSplash(contactPoint);
  }
  // Reported last, once steering, cameras and motion are shut down, and only for a landing that
  // ends a run still going.
  if (running) run_.flow().LevelFailed();
}
