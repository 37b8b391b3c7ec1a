/*
 * Turns a one-finger drag into impulses on the ball's body: LateUpdate pushes by the pointer's
 * step since the last steered frame times Thrust, and Update drops the remembered point during a
 * tutorial pause, so the pause adds no step of its own.
 */
#include "game/ball/mymovement.h"

#include "game/ball/canvas_pixels.h"
#include "game/ball/player_controller.h"
#include "game/state/run_flags.h"
#include "game/state/run_flow.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void mymovement::Start() {
  claimInstance();
  const RunFlags& flags = run_.flags();
  if (flags.isDemo || flags.isDemo2) Thrust = tutorialThrust;
}

void mymovement::OnDestroy() {
  releaseInstance();
}

void mymovement::play() { rb = gameObject().getComponent<physics::Rigidbody>(); }

void mymovement::speed() { Thrust = 0; }

void mymovement::Update() {
  if (run_.flags().inTutorial) LastMousePosition = {};
}

void mymovement::LateUpdate() {
  PlayerController* ball = PlayerController::instance;
  if (!run_.flow().is(GameStates::Running)) return;
  if (!ball || ball->intunnel || run_.flags().inTutorial) return;
  rb = gameObject().getComponent<physics::Rigidbody>();
  DeltaPos = {};
  auto& in = runtime().service<input::Input>();
  if (in.touchCount() != 1) return;
  if (in.pointerPressed()) {
    engine::Vec2 p = toCanvasPixels(runtime(), in.pointerPosition());
    // With no previous point the current one stands in, so the step is zero and a new drag starts
    // without a jolt.
    if (LastMousePosition == engine::Vec2{}) LastMousePosition = p;
    DeltaPos = p - LastMousePosition;
    // Above the ceiling only an upward step loses its y part; sideways and downward drags still
    // steer.
    bool upwardAboveCeiling = p.y > LastMousePosition.y && ball->yBlock;
    engine::Vec3 push = upwardAboveCeiling ? engine::Vec3{DeltaPos.x, 0, 0} : engine::Vec3{DeltaPos.x, DeltaPos.y, 0};
    if (rb) rb->addForce(push * Thrust, physics::ForceMode::Impulse);
    LastMousePosition = p;
  } else {
    LastMousePosition = {};
  }
}
