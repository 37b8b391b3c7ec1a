// The arm follows the shoot bar and creaks once per stroke.

#include <gtest/gtest.h>

#include "../fixtures/flight_fixture.h"
#include "game/launch/arm_rotator.h"

namespace {

using flight_test::FlightFixture;

class ArmRotatorTest : public FlightFixture {
 protected:
  void SetUp() override {
    build();
    arm = rt.createObject("Arm");
    creak = arm->addComponent<audio::AudioSource>(audio::makeClip("creak", 10));
    creak->playOnAwake = false;
    arm->addComponent<ArmRotator>(context);
    steps(1);
  }
  float angle() const { return arm->transform().localEulerAngles().z; }
  engine::GameObject* arm = nullptr;
  audio::AudioSource* creak = nullptr;
};

TEST_F(ArmRotatorTest, AngleIsNinetyMinusNinetyTimesTheBar) {
  struct Case {
    float bar, angle;
  };
  for (Case c : {Case{0, 90}, Case{1, 0}, Case{0.5f, 45}, Case{0.8f, 18}}) {
    setBar(c.bar);
    steps(1);
    EXPECT_NEAR(angle(), c.angle, 1e-3f) << "bar " << c.bar;
  }
}

TEST_F(ArmRotatorTest, CreaksOncePerApproachAndRearmsWhenDrawnBack) {
  // The sound tests the angle the previous frame set: draw back (re-arm), then come up.
  setBar(1);
  steps(2);
  EXPECT_FALSE(creak->isPlaying());
  setBar(0.05f);  // 85.5°
  steps(2);
  EXPECT_TRUE(creak->isPlaying());
  creak->stop();
  setBar(0.04f);  // still near 90°: no second creak until the arm has been back
  steps(2);
  EXPECT_FALSE(creak->isPlaying());
  setBar(1);
  steps(2);
  setBar(0.05f);
  steps(2);
  EXPECT_TRUE(creak->isPlaying());
}

}  // namespace
