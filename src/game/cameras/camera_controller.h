#pragma once
// The intro camera: glides to the shooting position and hands over to the main menu; after a
// restart it is placed there at once and the run is Ready.

#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"

class cameraController : public engine::Behaviour {
 public:
  explicit cameraController(RunContext& run) : run_(run) {}

  engine::Ref<engine::GameObject> target;  // what the camera looks at (scene)

  // Where the camera shoots from.
  static constexpr engine::Vec3 shootingPosition{0, 4.05f, -9.96f};
  // Glide speed in units per second.
  static constexpr float glideSpeed = 10;
  // Runs after GameManager's start, whose Loading would otherwise overwrite the restart's Ready.
  static constexpr int order = 100;

  // After GameManager's start hook.
  int executionOrder() const override { return order; }
  // Restart: placed at the shooting position, looking at the target, state Ready.
  void Start() override;
  // While Loading with the pre-menu closed: look, glide, and on arrival OnPreGameStart, once.
  void Update() override;

 private:
  // The menu was handed over. Loading lasts a few frames past the arrival (Ready follows after a
  // short delay), and calling again each of those frames stacked the menu's sound on itself.
  bool handedOver = false;
  RunContext& run_;
};
