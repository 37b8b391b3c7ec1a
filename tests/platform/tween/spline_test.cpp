/*
 * Checks how pathPoint maps a share from 0 to 1 onto a curve through a list of points, including
 * shares outside that range and lists of two, one or no points.
 */
#include "platform/tween/spline.h"

#include <gtest/gtest.h>

#include <vector>

namespace tween {
namespace {

using engine::Vec3;

TEST(PathPoint, PassesThroughEveryPointAtItsShareOfTheRun) {
  const std::vector<Vec3> points = {{0, 0, 0}, {0, 5, 10}, {8, 5, 20}, {8, 0, 30}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Four points make three stretches that take equal shares whatever their length, so point i
    // lies at i / 3.
    Vec3 at = pathPoint(points, static_cast<float>(i) / 3);
    EXPECT_NEAR(at.x, points[i].x, 1e-4f);
    EXPECT_NEAR(at.y, points[i].y, 1e-4f);
    EXPECT_NEAR(at.z, points[i].z, 1e-4f);
  }
  // Between points the curve is smooth rather than a straight chord.
  Vec3 between = pathPoint(points, 0.5f);
  // The points on either side both have y 5, so a straight chord would stay at 5.
  EXPECT_GT(between.y, 5);
}

TEST(PathPoint, ClampsAndHandlesShortPaths) {
  const std::vector<Vec3> line = {{0, 0, 0}, {10, 0, 0}};
  EXPECT_EQ(pathPoint(line, -1), line[0]);
  EXPECT_EQ(pathPoint(line, 2), line[1]);
  EXPECT_NEAR(pathPoint(line, 0.5f).x, 5, 1e-4f);  // two points: a straight run
  EXPECT_EQ(pathPoint(std::vector<Vec3>{{1, 2, 3}}, 0.7f), (Vec3{1, 2, 3}));
  EXPECT_EQ(pathPoint(std::vector<Vec3>{}, 0.7f), Vec3{});
}

}  // namespace
}  // namespace tween
