/*
 * Starts coroutines on a behaviour and checks when they resume and what ends them early. The
 * routines of Owner append to its trace before or after a co_await; a test hands them to
 * startRoutine, lets frames pass through run, then reads the trace or the count of routines still
 * alive. Waits are measured against frames of 1/60 s, so 0.1 s is 6 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

using engine::Routine;
using engine::Runtime;

namespace {
struct Owner : engine::Behaviour {
  std::vector<std::string> trace;

  Routine Scaled(float s) {
    trace.push_back("begin");
    co_await engine::WaitSeconds{s};
    trace.push_back("scaled");
  }
  Routine Unscaled(float s) {
    co_await engine::WaitUnscaled{s};
    trace.push_back("unscaled");
  }
  Routine Frames() {
    // A local of a coroutine survives the wait, so the count from before it can be compared with
    // the one after.
    long start = runtime().time().frameCount;
    co_await engine::NextFrame{};
    trace.push_back("frame+" + std::to_string(runtime().time().frameCount - start));
  }
  Routine Ticker(int left) {
    co_await engine::WaitSeconds{0.1f};
    trace.push_back("tick");
    // Started while this routine is itself being resumed. Ticker(3) starts Ticker(2), which starts
    // Ticker(1), and that one starts nothing: three ticks in all.
    if (left > 1) startRoutine(Ticker(left - 1));  // a routine that starts its successor
  }
};

void run(Runtime& rt, int frames, float dt = 1 / 60.f) {
  for (int i = 0; i < frames; ++i) rt.frame(dt);
}
}  // namespace

TEST(Routines, RunToTheirFirstWaitAtOnceThenResumeWhenDue) {
  Runtime rt;
  auto* o = rt.createObject("o")->addComponent<Owner>();
  o->startRoutine(o->Scaled(0.5f));
  EXPECT_EQ(o->trace, (std::vector<std::string>{"begin"}));
  // 0.5 s is 30 frames, so after 29 the routine is still waiting and one more makes it due.
  run(rt, 29);
  EXPECT_EQ(o->trace.size(), 1u);
  run(rt, 1);
  EXPECT_EQ(o->trace.back(), "scaled");
  // A routine that has run to its end is no longer counted.
  EXPECT_EQ(rt.routineCount(), 0u);
}

TEST(Routines, ScaledWaitsStandStillAtTimeScaleZeroUnscaledDoNot) {
  Runtime rt;
  auto* o = rt.createObject("o")->addComponent<Owner>();
  o->startRoutine(o->Scaled(0.1f));
  o->startRoutine(o->Unscaled(0.1f));
  // Set after both have begun to wait, so it has to hold a wait already under way. The 30 frames
  // are half a real second, five times either wait.
  rt.setTimeScale(0);
  run(rt, 30);
  EXPECT_EQ(o->trace, (std::vector<std::string>{"begin", "unscaled"}));
  rt.setTimeScale(1);
  // Six frames cover the 0.1 s, and the seventh leaves room for rounding.
  run(rt, 7);
  EXPECT_EQ(o->trace.back(), "scaled");
}

TEST(Routines, OneFrameWaitResumesInTheNextFrame) {
  Runtime rt;
  auto* o = rt.createObject("o")->addComponent<Owner>();
  o->startRoutine(o->Frames());
  run(rt, 1);
  EXPECT_EQ(o->trace, (std::vector<std::string>{"frame+1"}));
}

TEST(Routines, KeepRunningWhileDisabledEndWithDeactivationOrRemoval) {
  Runtime rt;
  auto* a = rt.createObject("a")->addComponent<Owner>();
  a->startRoutine(a->Scaled(0.1f));
  a->setEnabled(false);
  run(rt, 10);
  EXPECT_EQ(a->trace.back(), "scaled") << "a disabled behaviour's routine goes on";

  auto* b = rt.createObject("b")->addComponent<Owner>();
  b->startRoutine(b->Scaled(0.1f));
  // Switched off and on again with no frame between: the routine ends at the deactivation itself,
  // and activating the object does not bring it back.
  b->gameObject().setActive(false);
  b->gameObject().setActive(true);
  run(rt, 10);
  EXPECT_EQ(b->trace, (std::vector<std::string>{"begin"})) << "deactivation ends it";

  auto* c = rt.createObject("c")->addComponent<Owner>();
  c->startRoutine(c->Scaled(0.1f));
  rt.destroy(&c->gameObject());
  run(rt, 10);
  // Only the count can be checked here, since c is gone after the first of these frames. Zero also
  // covers the routines of a and b.
  EXPECT_EQ(rt.routineCount(), 0u) << "removal ends it";
}

TEST(Routines, ARoutineMayStartAnotherWhileTheyAreWalked) {
  Runtime rt;
  auto* o = rt.createObject("o")->addComponent<Owner>();
  o->startRoutine(o->Ticker(3));
  // Three waits of 0.1 s need 0.3 s, and 30 frames give 0.5 s.
  run(rt, 30);
  EXPECT_EQ(o->trace, (std::vector<std::string>{"tick", "tick", "tick"}));
  EXPECT_EQ(rt.routineCount(), 0u);
}

TEST(Routines, StopAllEndsThem) {
  Runtime rt;
  auto* o = rt.createObject("o")->addComponent<Owner>();
  o->startRoutine(o->Scaled(0.1f));
  // What ran before the first wait stays in the trace; only the part after it is cut off.
  o->stopAllRoutines();
  run(rt, 10);
  EXPECT_EQ(o->trace, (std::vector<std::string>{"begin"}));
}
