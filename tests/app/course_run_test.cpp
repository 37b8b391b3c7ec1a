// A long run on the real course through the headless host, flown by the autopilot
// (autopilot.h). The course must keep growing ahead and shrinking behind: two live segments at
// any time, and as many live objects at the tenth segment as at the third.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autopilot.h"

namespace {

using namespace autopilot_test;

class CourseRun : public ::testing::Test {
 protected:
  Script d;
};

TEST_F(CourseRun, ASteeredBallFliesTenSegmentsWithTwoAliveAndNoGrowth) {
  engine::Runtime& rt = d.host().runtime();
  startAndThrow(d, 0.9);
  if (HasFatalFailure()) return;
  Finger finger(d);
  Autopilot pilot(rt);
  std::vector<std::size_t> objectsAtSegment;  // live objects each time a segment is added
  std::vector<double> lastSegments;
  std::string state = "Running";
  double ballZ = 0;
  constexpr int kMaxFrames = 60 * 60 * 4;  // four minutes of play at most
  for (int frame = 0; frame < kMaxFrames && state == "Running" && ballZ < 11 * kSegment; ++frame) {
    ASSERT_NE(PlayerController::instance, nullptr);
    steer(finger, pilot);
    d.frames(1);
    if (frame % 10 != 0) continue;
    Json s = d.state();
    state = s["gameStates"].get<std::string>();
    ballZ = s["ball"]["position"][2].get<double>();
    std::vector<double> segments = s["segments"].get<std::vector<double>>();
    ASSERT_LE(segments.size(), 2u) << "at z " << ballZ;
    ASSERT_FALSE(segments.empty());
    EXPECT_TRUE(std::is_sorted(segments.begin(), segments.end()));
    if (segments != lastSegments) {
      objectsAtSegment.push_back(rt.objectCount());
      lastSegments = segments;
    }
  }
  EXPECT_EQ(state, "Running") << "lost at z " << ballZ;
  EXPECT_GE(ballZ, 10 * kSegment);
  ASSERT_GE(objectsAtSegment.size(), 10u);
  // From the third segment on (the first one and its effects are gone by then), the scene holds
  // the same number of objects each time the course grows, give or take passing effects.
  std::vector<std::size_t> settled(objectsAtSegment.begin() + 2, objectsAtSegment.end());
  auto [low, high] = std::minmax_element(settled.begin(), settled.end());
  EXPECT_LE(*high - *low, 40u) << "from " << *low << " to " << *high;
  EXPECT_LE(settled.back(), settled.front() + 40);
}

}  // namespace
