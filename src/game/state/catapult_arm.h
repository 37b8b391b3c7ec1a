#pragma once
// The catapult's arm as the screens see it (ArmRotator holds it): the arm follows the shoot bar
// by itself, and its creak is heard only while the shoot button is held.

class CatapultArm {
 public:
  virtual void setCreakOn(bool on) = 0;

 protected:
  ~CatapultArm() = default;
};
