#include "platform/tween/spline.h"

#include <cmath>
#include <cstddef>

namespace tween {

engine::Vec3 pathPoint(std::span<const engine::Vec3> points, float t) {
  const std::size_t n = points.size();
  if (n == 0) return {};
  if (n == 1) return points[0];
  const std::size_t stretches = n - 1;
  float along = engine::clamp01(t) * static_cast<float>(stretches);
  auto i = static_cast<std::size_t>(std::floor(along));
  if (i >= stretches) i = stretches - 1;
  float u = along - static_cast<float>(i);

  engine::Vec3 b = points[i];
  engine::Vec3 c = points[i + 1];
  // Beyond either end the curve's guide point mirrors the neighbour, so the path leaves its first
  // point and reaches its last one heading straight along the end stretch.
  engine::Vec3 a = i > 0 ? points[i - 1] : b * 2 - c;
  engine::Vec3 d = i + 2 < n ? points[i + 2] : c * 2 - b;

  float u2 = u * u;
  float u3 = u2 * u;
  return ((-a + b * 3 - c * 3 + d) * u3 + (a * 2 - b * 5 + c * 4 - d) * u2 + (-a + c) * u + b * 2) * 0.5f;
}

}  // namespace tween
