#pragma once
// Cuts the finger's path into swipe segments and turns a downward one into a push toward the
// ground; also runs the once-a-second bonus-coin ticker whose tier follows the forward speed.

#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/single_instance.h"

class SwipeDetector : public engine::Behaviour, public engine::SingleInstance<SwipeDetector> {
 public:
  explicit SwipeDetector(RunContext& run) : run_(run) {}

  engine::Vec2 fingerUpPosition{};  // reference point of the current segment, in canvas pixels
  engine::Vec2 fingerDownPosition{};  // latest finger position, in canvas pixels
  bool detectSwipeOnlyAfterRelease = false;  // evaluate segments only when a touch ends (scene)
  float minDistanceForSwipe = 15;  // canvas pixels a segment must exceed on one axis
  int bonusTemp = 0;  // bonus tier of the last tick: 0, 2, 4 or 6
  int seconds = 0;  // seconds counted by the ticker since the last reset

  // Thresholds: a fast ball (speed above fastBallSpeed) reacts to shorter swipes.
  static constexpr float fastBallSpeed = 60;
  static constexpr float fastSwipePixels = 5;
  static constexpr float slowSwipePixels = 15;
  static constexpr float downForcePower = 100;

  // Registers the instance.
  void Awake() override;
  // Clears the instance slot if it still points here.
  void OnDestroy() override;
  // Threshold by ball speed, then every touch's phase, in the runtime's order.
  void Update() override;

  // Starts one bonus-coin ticker (another may already run beside it).
  void CoinIncreaseDuringMoment();
  // Ends the down force's look and resets the coin bonus.
  void ForceUp();

  // The tier (coins over the base coin) for a forward speed: 6 from 150, 4 from 120, 2 from 80.
  static int BonusTier(float forwardSpeed);

 private:
  // Evaluates the segment from fingerUpPosition to fingerDownPosition.
  void DetectSwipe();
  // One tick a second while Running: tier, coins, next tick.
  engine::Routine Delaytocoin_incre();
  RunContext& run_;
};
