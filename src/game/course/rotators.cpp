/*
 * Independent spinners that scale each step by frame time, so the turning rate does not depend on
 * the frame rate.
 */
#include "game/course/rotators.h"

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {
// Rotate's fixed turning rate in degrees per second.
constexpr float rotateRate = 100;
}  // namespace

void Rotator::Start() { x = 1; }

void Rotator::Update() {
  // The sign latches: clearing isNegetive later leaves x at −1 until Start runs again.
  if (isNegetive) x = -1;
  transform().rotate({0, speed * static_cast<float>(x) * runtime().time().deltaTime, 0}, engine::Space::Self);
}

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
  angle.y += rotateRate * runtime().time().deltaTime;
  transform().setEulerAngles(angle);
}

void RotateSample::Update() { transform().rotate(dir * runtime().time().deltaTime, engine::Space::Self); }
