/*
 * Turns the pointer's x change between pressed frames into force on rb.
 */
#include "game/ball/ball_control.h"

#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"

void BallControl::Update() {
  auto& in = runtime().service<input::Input>();
  if (!in.pointerPressed()) {
    lastMousePosition = {};
    return;
  }
  engine::Vec2 p = in.pointerPosition();
  // The first pressed frame adopts the current position, so dx is 0 and a new touch gives no jolt;
  // 100 to 104 next frame gives 4 × 150 = 600.
  if (lastMousePosition == engine::Vec2{}) lastMousePosition = p;
  float dx = p.x - lastMousePosition.x;
  lastMousePosition = p;
  if (rb) rb->addForce(engine::Vec3{dx, 0, 0} * thrust, physics::ForceMode::Force);
}
