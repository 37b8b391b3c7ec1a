// Writes the script of one minute of steered flight to the file named by SKYFLING_FLIGHT_SCRIPT:
// the autopilot's own lines (autopilot.h), with a state query each second; and the record of a
// run of touch play (a steered flight with bounces and pickups, lost, revived, lost again) to
// the file named by SKYFLING_RUN_RECORD. The web build's same-output test plays both through the
// desktop program and the WebAssembly one; recording them at test time keeps the flight long
// whatever the course looks like today.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../autopilot.h"
#include "../replay/touch_play.h"
#include "app/replay/record_file.h"

namespace {

using namespace autopilot_test;

TEST(FlightRecorder, WritesOneMinuteOfSteeredFlight) {
  const char* path = std::getenv("SKYFLING_FLIGHT_SCRIPT");
  ASSERT_NE(path, nullptr) << "SKYFLING_FLIGHT_SCRIPT must name the file to write";
  std::ostringstream transcript;
  Script d(&transcript);
  startAndThrow(d, 0.9);
  if (HasFatalFailure()) return;
  Finger finger(d);
  Autopilot pilot(d.host().runtime());
  for (int frame = 1; frame <= 60 * 60; ++frame) {
    steer(finger, pilot);
    d.frames(1);
    if (frame % 60 != 0) continue;
    ASSERT_EQ(d.state()["gameStates"], "Running") << "the ball was lost after " << frame << " frames";
  }
  std::ofstream(path) << transcript.str();
}

TEST(FlightRecorder, WritesTheRecordOfARunOfTouchPlay) {
  const char* path = std::getenv("SKYFLING_RUN_RECORD");
  ASSERT_NE(path, nullptr) << "SKYFLING_RUN_RECORD must name the file to write";
  std::vector<touch_play::Scored> scored;
  {
    Script s;
    touch_play::keepScored(s, scored);
    touch_play::steeredRunWithRevive(s);
  }
  ASSERT_EQ(scored.size(), 2u) << "lost, revived, lost again";
  ASSERT_EQ(replay::writeRecordFile(path, scored.back().record), "");
}

}  // namespace
