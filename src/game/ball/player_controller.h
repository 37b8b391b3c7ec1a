#pragma once
// The ball: its flight rules (backward motion is fatal, held speed in speed-boost flight, the
// height ceiling, distance and milestones), its contact rules by tag, its pickups with the timed
// power-ups, and the effects it spawns. Disabled on the catapult until the throw enables it.

#include <string>
#include <string_view>

#include "game/looks/blast_target.h"
#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/single_instance.h"

namespace physics {
class Rigidbody;
}

enum class PowerUpKind;

class PlayerController : public engine::Behaviour,
                         public engine::SingleInstance<PlayerController>,
                         public BlastTarget {
 public:
  explicit PlayerController(RunContext& run) : run_(run) {}

  engine::Ref<physics::Rigidbody> rb;  // the ball's rigid body, bound at first enable
  bool yBlock = false;  // the ball is above the height ceiling
  engine::Ref<engine::GameObject> max;  // indicator shown above the ceiling (scene)
  engine::Template ringParticle;  // burst at ring and coin pickups (scene)
  float targetForScore = 0;  // z of the next distance milestone
  float dec_y = 0;  // downward speed accumulated above the ceiling
  engine::Ref<engine::GameObject> d_direction;  // "Directions", hidden when the run ends
  float zStartPosition = 0;  // z where the distance starts
  bool isflying = false;  // speed-boost flight
  bool intunnel = false;  // inside a booster tunnel
  bool onceSoundPlay = false;  // the continuous-force sound played since the last one-shot force
  engine::Vec3 saveCurrentVelocity{};  // velocity at the speed-boost pickup
  int coinDouble = 1;  // coin multiplier, 1 or 2
  bool isPotionGet = false;  // potion power
  float multiplyScore = 1;  // score multiplier, 1 or 1.5

  // The ball's height ceiling: above it the ball is pushed down harder every step.
  static constexpr float heightCeiling = 180;
  // Forward speed above which a trampoline adds nothing, and what it adds.
  static constexpr float speedUpLimit = 150;
  static constexpr float speedUpStep = 20;
  // Forward speed of speed-boost flight.
  static constexpr float flyingSpeed = 150;

  // Registers the instance.
  void Awake() override;
  // First enable (the throw): distance start, first milestone, steering on, trail in 0.01 s.
  void Start() override;
  // Clears the instance slot if it still points here.
  void OnDestroy() override;
  // Backward-motion kill, camera effect aim, distance, held speed while flying.
  void Update() override;
  // Distance milestone, height ceiling.
  void FixedUpdate() override;
  // The contact rules, by the other object's tag.
  void OnCollisionEnter(const physics::Collision& collision) override;
  // Pickups and volumes, by the trigger's tag; only while Running.
  void OnTriggerEnter(physics::Collider& other) override;

  // Ends the run with the ball's death: steering off, material gone, velocity zero, LevelFailed.
  void killPlayer();
  // Gravity on, velocity zero.
  void Stop();
  // Forward speed = whole part of it + 20, unless it is already above 150.
  void ball_SpeedUp();
  // Continuous force and torque dir × power; sound 7 the first time since the last AddForce.
  void AddForceContinouse(engine::Vec3 dir, float power);
  // Force and torque dir × power with sound 4.
  void AddForce(engine::Vec3 dir, float power);
  // Up continuous force while GameController.touches ≥ 1.
  void AddUpForce(float power);
  // Down continuous force while GameController.touches ≥ 1.
  void AddDownForce(float power);
  // Distance into ScoreManager.meterScore and the HUD, while Running.
  void MeterScoreUpdate();
  // Shows the trail of the saved "SelectedBall" ("trails/" + name).
  void EnableTrail();

  // Effects, copies of resource templates that remove themselves.
  void Splash(engine::Vec3 position, engine::GameObject* parent);  // "SplashesTexture"
  void WaterSplash(engine::Vec3 position);  // "waterSplash"
  void DestructionBallParticle(engine::Vec3 position);  // "SplashesDust" in the ball's skin
  void SpeedBoostParticle(engine::Vec3 position);  // "SpeedBoost"

  // This object's rigid body or null (the ball has none until the first throw).
  physics::Rigidbody* body() const;

  // The blast timer's view of the ball (SkinManager watches it while the ball lives).
  bool inTunnel() const override { return intunnel; }
  // Lost, with the burst, the mesh hidden and the body held still.
  void blast() override;

 private:
  // What a power-up does to the ball as it is taken (the burst at `at` included), and the
  // routine that ends it after `duration` of scaled time.
  void StartPowerUp(PowerUpKind kind, engine::Vec3 at);
  engine::Routine EndPowerUp(PowerUpKind kind, float duration);
  // Power-up expiry routines, one per pickup, in scaled time: the effect ends after `duration`,
  // its sign half a second later.
  engine::Routine DisableSpeedBoost(float duration);  // back to normal flight
  engine::Routine DisableCoinDouble(float duration);  // coins count once
  engine::Routine DisablePotionPower(float duration);  // the ball is vulnerable again
  engine::Routine DisableMultiplyScore(float duration);  // score multiplier 1

  // The first-pickup hint of a power-up kind: pauses and shows it once per saved progress.
  void PowerUpHint(std::string_view key, const std::string& hint);
  // The "ground" row of the contact rules, in and outside Running.
  void HandleGroundContact(engine::Vec3 contactPoint, bool running);
  engine::GameObject* MainCameraEffect() const;  // the main camera's first child
  // Switch the ball's touch-translate and the scene's swipe detector, when present.
  void SetTouchTranslate(bool on);
  void SetSwipeDetector(bool on);
  // The coins a contact or a pickup pays, into the balance.
  static void payCoins(int c);
  RunContext& run_;
};
