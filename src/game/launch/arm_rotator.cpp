#include "game/launch/arm_rotator.h"

#include "platform/audio/audio_source.h"
#include "platform/runtime/object.h"

namespace {
// The arm sound starts as the arm comes up near its rest angle, and is re-armed once the arm
// has been drawn all the way back.
constexpr float soundFrom = 85, soundBelow = 90;
constexpr float rearmFrom = 0, rearmTo = 5;
// Empty bar: arm at rest (90°); full bar: drawn all the way back (0°).
constexpr float restAngle = 90;
}  // namespace

ArmRotator::ArmRotator(RunContext& run) : run_(run) { run.seat(static_cast<CatapultArm&>(*this), *this); }

void ArmRotator::setCreakOn(bool on) {
  if (auto* source = gameObject().getComponent<audio::AudioSource>()) source->setEnabled(on);
}

void ArmRotator::Update() {
  engine::Transform& arm = transform();
  Z = arm.localEulerAngles().z;
  auto* sound = gameObject().getComponent<audio::AudioSource>();
  if (Z >= soundFrom && Z < soundBelow && once) {
    once = false;
    if (sound) sound->play();
  }
  if (Z >= rearmFrom && Z <= rearmTo) {
    once = true;
    if (sound) sound->stop();
  }
  float m = run_.launchPower().fill;
  arm.setLocalEulerAngles({0, 0, restAngle - restAngle * m});
}
