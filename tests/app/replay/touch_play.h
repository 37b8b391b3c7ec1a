#pragma once
// Runs played as a player plays them, through the headless host with real touches only: the
// shoot button held while the bar sweeps, a finger steering the ball onto trampolines (the
// autopilot of autopilot.h), the failed screen's revive watched to the end. What the host
// recorded of each lost run is kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../autopilot.h"
#include "app/replay/run_record.h"
#include "game/state/game_states.h"

namespace touch_play {

using autopilot_test::Autopilot;
using autopilot_test::Finger;
using autopilot_test::Script;

struct Scored {
  std::vector<std::uint8_t> record;
  replay::RunClaims claims;
};

// Keeps every record the host hands over as a run is lost.
inline std::vector<Scored>& keepScored(Script& s, std::vector<Scored>& into) {
  s.host().onRunScored([&into](const std::vector<std::uint8_t>& record, const replay::RunClaims& claims) {
    into.push_back({record, claims});
  });
  return into;
}

inline bool running(Script& s) { return s.inState(GameStates::Running); }

// Steers for `frames` frames (or until the ball is lost), then lifts the finger and lets the
// ball fly free until it is lost.
inline void flyThenLetGo(Script& s, int frames) {
  Finger finger(s);
  Autopilot pilot(s.host().runtime());
  for (int i = 0; i < frames && running(s); ++i) {
    autopilot_test::steer(finger, pilot);
    s.frames(1);
  }
  finger.lift();
  for (int i = 0; i < 60 * 120 && running(s); i += 10) s.frames(10);
  ASSERT_FALSE(running(s)) << "the ball was never lost";
}

inline bool active(Script& s, const std::string& path) {
  return s.run(R"({"query": ")" + path + R"("})").value("active", false);
}

// On the failed screen: the revive button pressed and its video watched to the end.
inline void revive(Script& s) {
  for (int i = 0; i < 120 && !active(s, "levelFailed/btn_Revive"); ++i) s.frames(1);
  ASSERT_TRUE(active(s, "levelFailed/btn_Revive")) << "no revive was offered";
  s.run(R"({"click": "levelFailed/btn_Revive"})");
  s.frames(2);
  s.run(R"({"ad_finish": "finished"})");
  s.frames(1);
  ASSERT_TRUE(running(s)) << "the revive did not throw the ball again";
}

// From a cold start: a throw at 0.9 of the bar, a steered flight, lost, revived, steered again
// and lost again.
inline void steeredRunWithRevive(Script& s) {
  autopilot_test::startAndThrow(s, 0.9);
  if (::testing::Test::HasFatalFailure()) return;
  flyThenLetGo(s, 600);
  if (::testing::Test::HasFatalFailure()) return;
  revive(s);
  if (::testing::Test::HasFatalFailure()) return;
  flyThenLetGo(s, 300);
}

}  // namespace touch_play
