/*
 * Only heading and height are eased. The horizontal position is rebuilt from the target's on each
 * call, so the camera keeps its full distance even when the target moves fast.
 */
#include "game/cameras/smooth_follow.h"

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void SmoothFollow::LateUpdate() {
  if (!target) return;
  engine::Transform& goal = target->transform();
  float dt = runtime().time().deltaTime;
  float wantedRotationAngle = goal.eulerAngles().y;
  float wantedHeight = goal.position().y + height;
  float currentRotationAngle = transform().eulerAngles().y;
  float currentHeight = transform().position().y;
  currentRotationAngle = engine::lerpAngle(currentRotationAngle, wantedRotationAngle, rotationDamping * dt);
  // The share is capped at 1, so a long frame cannot overshoot: damping 2 over 0.6 s gives 1.2,
  // cut to 1.
  currentHeight = engine::lerp(currentHeight, wantedHeight, engine::clamp01(heightDamping * dt));
  engine::Quat currentRotation = engine::Quat::euler(0, currentRotationAngle, 0);
  engine::Vec3 position = goal.position() - currentRotation * engine::Vec3::forward() * distance;
  position.y = currentHeight;
  transform().setPosition(position);
  transform().lookAt(goal.position());
}
