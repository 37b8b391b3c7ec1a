// The ball's flight: first-enable setup, the per-frame and per-step rules, the operations other
// parts call, the trail choice and the effect spawners. Contacts and pickups live in
// player_contacts.cpp and player_pickups.cpp.

#include "game/ball/player_controller.h"

#include <string>

#include "game/audio/sound_manager.h"
#include "game/audio/sound_numbers.h"
#include "game/audio/vibration.h"
#include "game/ball/mymovement.h"
#include "game/ball/swipe_detector.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/announcements.h"
#include "game/state/run_control.h"
#include "game/state/run_flags.h"
#include "game/state/run_flow.h"
#include "platform/audio/audio_source.h"
#include "platform/input/touch_translate.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

// The trail waits a moment after the throw so that it does not draw a streak from the arm.
constexpr float trailDelay = 0.01f;
// Each step above the ceiling pushes the ball down this much faster.
constexpr float ceilingPush = 3;
// The splash of the destination sits just in front of the contact.
constexpr engine::Vec3 splashOffset{0, 0, -0.3f};
// The one ball whose trail plays music of its own.
constexpr std::string_view musicalBall = "ball_christmas";
constexpr std::int64_t killPulseMs = 40;

}  // namespace

// Looks the body up afresh on each call, so it also works before Start has filled rb.
physics::Rigidbody* PlayerController::body() const { return gameObject().getComponent<physics::Rigidbody>(); }

void PlayerController::Awake() {
  claimInstance();
  watched = this;
}

void PlayerController::OnDestroy() {
  releaseInstance();
  // The test protects a newer ball: if its Awake has already taken watched, destroying this one
  // must not clear it.
  if (watched == this) watched = nullptr;
}

// killPlayer comes first because it zeroes the velocity while the body is still dynamic. Making
// the body kinematic afterwards keeps gravity and forces from moving the hidden ball.
void PlayerController::blast() {
  killPlayer();
  DestructionBallParticle(transform().position());
  if (auto* mesh = gameObject().getComponent<render::MeshRenderer>()) mesh->setEnabled(false);
  if (physics::Rigidbody* b = body()) b->setIsKinematic(true);
}

void PlayerController::Start() {
  intunnel = false;
  d_direction = runtime().find("Directions", true);
  float z = transform().position().z;
  targetForScore = z + static_cast<float>(run_.control().milestoneMeters());
  SetSwipeDetector(true);
  // The body has to exist before mymovement::play is called below, since that looks it up to bind
  // its own rb. An existing body is kept rather than doubled.
  if (!body()) gameObject().addComponent<physics::Rigidbody>();
  rb = body();
  // The zero point for the distance score: a ball that starts at z 5 and reaches z 125 has flown
  // 120.
  zStartPosition = z;
  invoke(&PlayerController::EnableTrail, trailDelay, "EnableTrail");
  mymovement::call(&mymovement::play);
}

void PlayerController::Update() {
  bool running = run_.flow().is(GameStates::Running);
  if (running) {
    // Any backward speed while running ends the run, for example after bouncing back off an
    // obstacle.
    if (rb && rb->velocity().z < 0) {
      runtime().log().info("fail");
      killPlayer();
    }
    if (engine::GameObject* effect = MainCameraEffect()) effect->transform().lookAt(transform().position());
  }
  MeterScoreUpdate();
  // While isflying is set, forward speed is pinned every frame; x and y pass through unchanged, so
  // steering still works. This does not depend on the run state.
  if (isflying && rb) {
    engine::Vec3 v = rb->velocity();
    rb->setVelocity({v.x, v.y, flyingSpeed});
  }
}

void PlayerController::FixedUpdate() {
  engine::Vec3 position = transform().position();
  // The target moves on by one milestone per step at most: with milestones of 100 and a start at z
  // 5 it goes 105, 205, 305. A ball that passes several at once catches up over the following
  // steps.
  if (position.z >= targetForScore) {
    targetForScore += static_cast<float>(run_.control().milestoneMeters());
  }
  if (position.y > heightCeiling) {
    if (max) max->setActive(true);
    yBlock = true;
    // The push builds up for as long as the ball stays above the ceiling: its vertical speed is
    // set to -3, then -6, then -9, whatever it was before. Dropping back to the ceiling height
    // resets the sum, so the next climb starts gently again.
    dec_y -= ceilingPush;
    if (rb) {
      engine::Vec3 v = rb->velocity();
      rb->setVelocity({v.x, dec_y, v.z});
    }
  } else {
    dec_y = 0;
    if (max) max->setActive(false);
    // mymovement reads this flag to ignore upward drags, so it must be cleared here for the player
    // to climb again.
    yBlock = false;
  }
}

// Shuts down the ball's controls and motion, then reports the failure. It does not check the run
// state itself, so callers decide when a kill is valid. The ball object stays alive, which lets
// blast go on using it afterwards.
void PlayerController::killPlayer() {
  Vibration::Vibrate(killPulseMs);
  if (d_direction) d_direction->setActive(false);
  SetSwipeDetector(false);
  if (gameObject().childCount() > 0) gameObject().child(0)->setActive(false);
  SetTouchTranslate(false);
  // Null takes the sphere's own physics material away, so the bounce and friction set there no
  // longer apply.
  if (auto* sphere = gameObject().getComponent<physics::SphereCollider>()) sphere->setMaterial(nullptr);
  if (rb) rb->setVelocity({});
  run_.flow().LevelFailed();
  SoundManager::Play(sound_numbers::ballKilled);
  if (engine::GameObject* mark = run_.control().landingMark()) mark->setActive(false);
}

// Gravity is switched on as the velocity is cleared, so the ball drops from rest instead of
// hanging in the air.
void PlayerController::Stop() {
  if (!rb) return;
  rb->setUseGravity(true);
  rb->setVelocity({});
}

// The limit is tested before the step is added: a ball at exactly speedUpLimit still gets one
// more, so the result can exceed the limit by up to speedUpStep. Sideways and vertical speed are
// kept.
void PlayerController::ball_SpeedUp() {
  if (!rb) return;
  engine::Vec3 v = rb->velocity();
  if (v.z > speedUpLimit) return;
  // The whole part toward zero: a fractional forward speed loses its fraction.
  float whole = static_cast<float>(static_cast<int>(v.z));
  rb->setVelocity({v.x, v.y, whole + speedUpStep});
}

void PlayerController::AddForceContinouse(engine::Vec3 dir, float power) {
  // Meant to be called repeatedly, so the sound plays on the first call only; AddForce clears the
  // flag and lets it sound again.
  if (!onceSoundPlay) SoundManager::Play(sound_numbers::downForce);
  onceSoundPlay = true;
  if (!rb) return;
  rb->addForce(dir * power, physics::ForceMode::Force);
  rb->addTorque(dir * power, physics::ForceMode::Force);
}

void PlayerController::AddForce(engine::Vec3 dir, float power) {
  onceSoundPlay = false;
  SoundManager::Play(sound_numbers::addForce);
  if (!rb) return;
  rb->addForce(dir * power, physics::ForceMode::Force);
  // The same vector serves as the torque, so the ball also spins about the line it is pushed
  // along.
  rb->addTorque(dir * power, physics::ForceMode::Force);
}

void PlayerController::AddUpForce(float power) {
  // At least one touch must have been counted; before that the lift does nothing. AddDownForce has
  // the same condition.
  if (!rb || run_.flags().touches < 1) return;
  rb->addForce(engine::Vec3::up() * power, physics::ForceMode::Force);
}

void PlayerController::AddDownForce(float power) {
  if (!rb || run_.flags().touches < 1) return;
  rb->addForce(engine::Vec3::up() * -power, physics::ForceMode::Force);
}

void PlayerController::MeterScoreUpdate() {
  if (!run_.flow().is(GameStates::Running)) return;
  float distance = transform().position().z - zStartPosition;
  // Stored before the two calls below, because neither of them is passed the distance.
  ScoreManager::put(&ScoreManager::meterScore, distance);
  announce::distanceChanged();
  ScoreManager::call(&ScoreManager::KeepBestDistance);
}

void PlayerController::EnableTrail() {
  std::string selected = PlayerPrefs::GetString(prefs_keys::SelectedBall, "");
  // An empty name would address the "trails" group itself.
  if (selected.empty()) return;
  // A saved name with no matching child under "trails" simply leaves the ball without a trail.
  if (engine::GameObject* trail = gameObject().find("trails/" + selected)) trail->setActive(true);
  if (selected == musicalBall && SoundManager::instance)
    if (auto* source = SoundManager::instance->gameObject().getComponent<audio::AudioSource>()) source->setEnabled(true);
}

void PlayerController::Splash(engine::Vec3 position, engine::GameObject* parent) {
  // The offset moves the splash toward the oncoming ball: a contact at z 200 puts it at 199.7,
  // clear of the surface it would otherwise overlap.
  engine::GameObject* copy = runtime().instantiate("SplashesTexture", position + splashOffset);
  if (copy && parent) copy->setParent(parent, true);
}

void PlayerController::WaterSplash(engine::Vec3 position) { runtime().instantiate("waterSplash", position); }

void PlayerController::DestructionBallParticle(engine::Vec3 position) {
  engine::GameObject* copy = runtime().instantiate("SplashesDust", position);
  if (!copy) return;
  auto* mesh = gameObject().getComponent<render::MeshRenderer>();
  auto* particles = copy->getComponentInChildren<render::ParticleSystem>(true);
  // The dust takes the ball's current material, so it matches the look of the ball it comes from.
  // If either part is absent, the effect keeps its own material.
  if (mesh && particles) particles->rendererMaterial = mesh->material;
}

void PlayerController::SpeedBoostParticle(engine::Vec3 position) { runtime().instantiate("SpeedBoost", position); }

// Relies on the effect being the main camera's first child, so reordering the camera's children
// changes what Update turns toward the ball.
engine::GameObject* PlayerController::MainCameraEffect() const {
  render::Camera* camera = render::Camera::main(runtime());
  if (!camera || camera->gameObject().childCount() == 0) return nullptr;
  return camera->gameObject().child(0);
}

void PlayerController::SetTouchTranslate(bool on) {
  if (auto* translate = gameObject().getComponent<input::TouchTranslate>()) translate->setEnabled(on);
}

void PlayerController::SetSwipeDetector(bool on) {
  SwipeDetector::call(&SwipeDetector::setEnabled, on);
}

void PlayerController::payCoins(int c) {
  ScoreManager::call(&ScoreManager::CoinUpdate, c);
}
