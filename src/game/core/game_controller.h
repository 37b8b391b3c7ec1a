#pragma once
// The run controller: owns the endless course (segments 1450 apart along +z, two alive at a
// time), the run's shared flags, the throw, the revive and the first-run tutorial steps.

#include <string>
#include <vector>

#include "game/state/run_control.h"
#include "game/state/run_context.h"
#include "game/state/run_flags.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/runtime.h"

// The run's shared flags (inTutorial, touches, isPowerUp, isDemo, isDemo2, isDownForceReady) are
// this controller's fields, from RunFlags.
class GameController : public engine::Behaviour, public RunFlags, public RunControl {
 public:
  // Takes the run's flags and course seats.
  explicit GameController(RunContext& run);

  bool isWrongShoot = false;  // no operation reads it
  float MaxMovingSpeed = 100;  // no operation reads it
  engine::Template EnvoirmentTemplate;  // the course segment that pathMaker copies
  engine::Ref<engine::GameObject> enviromentFirst;  // the segment placed in the scene
  engine::Template RingPath;  // the ring path that CreateRing_path copies
  engine::Ref<engine::GameObject> cine_camera;  // virtual camera of the flight
  engine::Ref<engine::GameObject> catapult;  // the catapult (its transform)

 private:
  engine::Ref<engine::GameObject> armTransfom;   // "Arm" under the catapult, found at Start
  engine::Ref<engine::GameObject> ballTransfom;  // "ball" under the arm, found at Start

 public:
  engine::Ref<engine::GameObject> _Board;  // no operation reads it
  static bool isUp;  // no operation reads or writes it
  std::vector<engine::Ref<engine::GameObject>> Envoirment;  // live segments, oldest first
  std::vector<engine::Ref<engine::GameObject>> water;  // no operation uses it
  engine::Ref<engine::GameObject> shootTrigger;  // activated when the throw is released
  engine::Ref<engine::GameObject> hitMark;  // landing marker under the ball

 private:
  int pathno = 1;  // index of the next segment to create

 public:
  int Targer_score = 0;  // meters between the ball's milestone calls (scene)
  engine::Routine coinbyswipe;  // no operation uses it
  bool is_swipeup = false;  // no operation uses it
  int demoCount = 0;  // acknowledged tutorial hints

 private:
  bool isReadyToDemo = false;  // a tutorial step may be acknowledged
  int world = 0;  // the world chosen by the last ChangeWorld

 public:
  // Distance between course segments; the segment template is exactly this long.
  static constexpr int segmentSpacing = 1450;
  // Where a revive puts the ball back (its z is kept) and how hard it is thrown again.
  static constexpr float reviveHeight = 40;
  static constexpr float revivePower = 1.5f;
  // The lead of the speed boost's ring path (its height is RunControl::ringHeight).
  static constexpr float ringLead = 20;
  static constexpr float ringsPathLead = 15;

  // Reads "Demo" and hides the first segment's trampolines and hurdles while the tutorial is
  // pending.
  void Awake() override;
  // Finds the arm and the ball, resets the run flags, shows the first segment's world look.
  void Start() override;

  // Creates the next segment 1450 ahead and drops the oldest (never the one the ball is in).
  void pathMaker() override;
  // Toggles between world 0 and world 1 on the first segment and saves "worldno".
  void ChangeWorld();
  // Puts the lost ball back into play at (0, 40, its z) and throws it again with 1.5 × power.
  void RevivePlayer() override;
  // Places a ring path at (0, 175, pos.z + 20) inside the newest segment.
  void CreateRing_path(engine::Vec3 pos) override;
  // Bound from the scene: moves the oldest segment's "RingsPath" ahead of the ball and shows or
  // hides it.
  void EnableDisableCoinOnSpeed(bool value);
  // The ball object riding on the arm (null before Start has found it or once it is gone).
  engine::GameObject* GetBall() override;
  // One coin while Running.
  void coin_increment();
  // Ball mass = 1 / (2 × multiplier); a zero multiplier leaves the mass alone.
  void mass_Change();
  // Ball mass = 1.
  void mass_Reset();
  // Bound from the scene; does nothing.
  void gravity_Reset();
  // Refills the force uses: touches = 3.
  void set_touch() override;
  // The force uses left.
  int get_touch() const { return touches; }
  // Swings the arm forward (which throws the ball), fades the catapult, starts the coin ticker
  // and, in the tutorial, the first hint 2 s later.
  void Launch() override;

  // Tutorial hints, run only as deferred calls: each pauses the game and shows its hint.
  void Demo1();  // "DemoDrag"
  void Demo2();  // "DemoDamageBar", with the damage bar shown
  void Demo3();  // "DemoHurdle"
  void Demo4();  // "DemoCoin"
  // Acknowledges the current hint: resumes, reveals the next course element, schedules the next
  // hint; the last one saves "Demo" = 1. Bound to the player's gesture on the hints.
  void DemoSwipeCheck() override;

  // ---- the course as the others see it ----
  int milestoneMeters() const override { return Targer_score; }
  engine::Vec3 throwOrigin() const override { return transform().position(); }
  engine::GameObject* landingMark() const override { return hitMark.get(); }
  engine::GameObject* flightCamera() const override { return cine_camera.get(); }
  engine::GameObject* throwTrigger() const override { return shootTrigger.get(); }
  engine::GameObject* catapultObject() const override { return catapult.get(); }

 private:
  // The common body of Demo1..Demo4.
  void ShowDemo(const std::string& hint, bool showDamageBar);
  // Sets "Trampolines" / "Hurdles" of a segment active or inactive (missing children skipped).
  static void SetCourseObjects(engine::GameObject* segment, bool trampolines, bool hurdles);
  // Sets a direct child of `parent` active or inactive (a missing parent or child is skipped).
  static void SetChildActive(engine::GameObject* parent, const std::string& name, bool active);
  RunContext& run_;
};
