/*
 * Eases an object toward its target plus an offset, closing part of the remaining gap at each
 * physics step.
 */
#include "game/cameras/camera_follow.h"

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void CameraFollow::FixedUpdate() {
  if (!target) return;
  engine::Vec3 goal = target->transform().position() + offset;
  // At speed 5 and a 0.02 s step, a tenth of the gap closes; the clamp prevents overshoot.
  float factor = engine::clamp01(runtime().time().deltaTime * speed);
  transform().setPosition(engine::lerp(transform().position(), goal, factor));
}
