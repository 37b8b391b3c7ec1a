// Real time in, whole host frames out: the same catch-up rule for the window and the page.
#include <gtest/gtest.h>

#include <vector>

#include "app/host/frame_pacer.h"

namespace {

// Each case feeds a fresh pacer a list of elapsed times and compares the frame counts it returns,
// look by look. With leftover time, 1.5 frames give 1 and keep half a frame, so the next 1.5 give
// 2.
TEST(FramePacer, RunsTheFramesThatPassedAndAFewAtMostAfterAStall) {
  struct Case {
    const char* name;
    std::vector<double> elapsed;  // seconds between looks
    std::vector<int> due;
  };
  const double frame = 1.0 / 60.0;
  const std::vector<Case> cases = {
      {"a 60 Hz display", {frame, frame, frame}, {1, 1, 1}},
      {"a 120 Hz display runs every other look", {frame / 2, frame / 2, frame / 2, frame / 2}, {0, 1, 0, 1}},
      {"a 30 Hz display runs two per look", {2 * frame, 2 * frame}, {2, 2}},
      {"leftover time carries over", {1.5 * frame, 1.5 * frame}, {1, 2}},
      {"a stall runs four and forgets the rest", {3.0, frame}, {4, 1}},
      {"time never runs backwards", {-1.0, frame}, {0, 1}},
  };
  for (const Case& c : cases) {
    app::FramePacer pacer;
    std::vector<int> due;
    // The extra nanosecond keeps rounding from leaving a sum such as two half frames just short of
    // a whole one.
    for (double e : c.elapsed) due.push_back(pacer.due(e + 1e-9));
    EXPECT_EQ(due, c.due) << c.name;
  }
}

TEST(FramePacer, AResetForgetsTimeNotYetPlayed) {
  app::FramePacer pacer;
  // 0.9 of a frame is pending here. Were it kept, the next 0.5 would make 1.4 and run a frame;
  // after the reset 0.5 gives none, and 0.5 + 0.6 = 1.1 gives one.
  EXPECT_EQ(pacer.due(0.9 / 60.0), 0);
  pacer.reset();
  EXPECT_EQ(pacer.due(0.5 / 60.0), 0);
  EXPECT_EQ(pacer.due(0.6 / 60.0), 1);
}

}  // namespace
