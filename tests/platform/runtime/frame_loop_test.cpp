/*
 * Steps the runtime by hand with frame(dt) and checks how that time turns into fixed steps,
 * deferred calls and clock readings. StepCounter counts physics steps and can pause the game from
 * within one, while Caller counts deferred calls. Every test or case builds its own Runtime, so
 * clocks and waiting calls do not carry over.
 */
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"

using engine::Runtime;

namespace {
struct StepCounter : engine::Behaviour {
  int steps = 0;
  float seenDelta = 0;
  // The step count is at least 1 when compared, so -1 means no pause.
  float pauseAtStep = -1;
  void FixedUpdate() override {
    ++steps;
    seenDelta = runtime().time().deltaTime;
    if (steps == pauseAtStep) runtime().setTimeScale(0);
  }
};

struct Caller : engine::Behaviour {
  int calls = 0;
  void Ping() { ++calls; }
};
}  // namespace

TEST(FrameLoop, FixedStepsFollowScaledTime) {
  struct Case {
    float timeScale;
    int frames;
    float dt;
    int expectedSteps;
  };
  // Expected steps are the scaled time divided by 0.02 s: at scale 0.5, ten frames of 0.02 s make
  // 0.1 s, hence 5 steps. The last case would be 50 steps without the caps.
  const Case cases[] = {
      {1.0f, 10, 0.02f, 10},   // one step per frame
      {1.0f, 60, 1 / 60.f, 50},  // 1 s of 60 Hz frames is 50 steps of 0.02 s
      {0.5f, 10, 0.02f, 5},
      {0.0f, 10, 0.02f, 0},  // time scale 0: physics stands still
      {1.0f, 1, 1.0f, 8},    // a hitch is capped (max delta, then max steps)
  };
  for (const auto& c : cases) {
    Runtime rt;
    auto* counter = rt.createObject("o")->addComponent<StepCounter>();
    rt.setTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) rt.frame(c.dt);
    EXPECT_EQ(counter->steps, c.expectedSteps) << "scale " << c.timeScale << " dt " << c.dt;
  }
}

TEST(FrameLoop, DeltaTimeInsidePhysicsStepIsTheFixedStep) {
  Runtime rt;
  auto* counter = rt.createObject("o")->addComponent<StepCounter>();
  // Two whole steps fit into 0.05 s. During them deltaTime reads 0.02, and afterwards it must be
  // back at the frame's own value.
  rt.frame(0.05f);
  EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);
  EXPECT_FLOAT_EQ(rt.time().deltaTime, 0.05f);
}

TEST(FrameLoop, PauseDuringAStepStopsTheRemainingSteps) {
  Runtime rt;
  auto* counter = rt.createObject("o")->addComponent<StepCounter>();
  counter->pauseAtStep = 2;
  rt.frame(0.1f);  // five steps were due
  EXPECT_EQ(counter->steps, 2);
  // The scale is still 0, so this frame adds no steps, and the three that were cut off are not
  // made up.
  rt.frame(0.1f);
  EXPECT_EQ(counter->steps, 2);
}

TEST(FrameLoop, DeferredCallsWaitInScaledTimeAndRunWhileDisabled) {
  Runtime rt;
  auto* caller = rt.createObject("o")->addComponent<Caller>();
  caller->invoke(&Caller::Ping, 1.0f, "Ping");
  caller->setEnabled(false);
  // 59 frames come to about 0.983 s, just short of the wait; the next one completes it.
  for (int i = 0; i < 59; ++i) rt.frame(1 / 60.f);
  EXPECT_EQ(caller->calls, 0);
  rt.frame(1 / 60.f);
  EXPECT_EQ(caller->calls, 1) << "runs after 1 s even though the behaviour is disabled";

  caller->invoke(&Caller::Ping, 0.5f);
  rt.setTimeScale(0);
  // Two real seconds pass here, four times the wait, without using up any of it.
  for (int i = 0; i < 120; ++i) rt.frame(1 / 60.f);
  EXPECT_EQ(caller->calls, 1) << "time scale 0 holds a scaled wait";
  rt.setTimeScale(1);
  // The wait is 30 frames long; the 31st leaves room for rounding in the summed float times.
  for (int i = 0; i < 31; ++i) rt.frame(1 / 60.f);
  EXPECT_EQ(caller->calls, 2);
}

TEST(FrameLoop, DeferredCallIsDroppedWithItsObject) {
  Runtime rt;
  auto* obj = rt.createObject("o");
  auto* caller = obj->addComponent<Caller>();
  int ran = 0;
  caller->scheduleCall([&] { ++ran; }, 0.1f);
  rt.destroy(obj);
  // A third of a second is well past the 0.1 s wait, so a call that had survived its object would
  // have run by now.
  for (int i = 0; i < 20; ++i) rt.frame(1 / 60.f);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(rt.pendingCallCount(), 0u);
}

TEST(FrameLoop, TimeAdvancesScaledAndUnscaled) {
  Runtime rt;
  rt.setTimeScale(0.5f);
  for (int i = 0; i < 10; ++i) rt.frame(0.1f);
  // Ten float additions of 0.1 are not exact, hence the tolerance.
  EXPECT_NEAR(rt.time().time, 0.5f, 1e-5);
  EXPECT_NEAR(rt.time().unscaledTime, 1.0f, 1e-5);
  EXPECT_EQ(rt.time().frameCount, 10);
  rt.setTimeScale(-2);
  EXPECT_EQ(rt.time().timeScale, 0.0f) << "a negative scale is treated as a pause";
}
