/*
 * Does the angle and quaternion arithmetic behind the runtime's rotations. Quaternions go through
 * a 3x3 matrix, whose columns are the turned x, y and z axes, when they are built from directions
 * or read back as Euler angles. In a product the right-hand rotation applies first.
 */
#include "platform/runtime/math.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

float wrap360(float degrees) {
  // fmod keeps the sign of its input, so -10 stays -10 here and becomes 350 below.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Values a hair below 360 read as 0, so a round trip through a quaternion is stable.
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}

struct Basis {
  float m[3][3];
};

Basis toMatrix(const Quat& q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Divides by the largest convenient component, so s stays well away from zero. A half turn about y
// has diagonal -1, 1, -1: the third branch gives s = 4 and y = 1.
Quat fromMatrix(const Basis& b) {
  const auto& m = b.m;
  float trace = m[0][0] + m[1][1] + m[2][2];
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
    q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
  } else if (m[1][1] > m[2][2]) {
    float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
    q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
  } else {
    float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
    q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
  }
  return q.normalized();
}
}  // namespace

float lerpAngle(float fromDeg, float toDeg, float t) {
  // From 350 to 10 the difference -340 becomes 20, so halfway is 360: the result is not wrapped.
  float delta = std::fmod(toDeg - fromDeg, 360.0f);
  if (delta < 0) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return fromDeg + delta * clamp01(t);
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 gap = to - from;
  float d = gap.length();
  // The second test avoids dividing by a zero gap when maxStep is negative.
  if (d <= maxStep || d < 1e-9f) return to;
  return from + gap / d * maxStep;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.normalized();
  float half = degrees * kDeg * 0.5f;
  float s = std::sin(half);
  return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
  // z first, then x, then y: q = qy * qx * qz.
  return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) * angleAxis(d.z, Vec3::forward());
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.length() < 1e-6f) return identity();
  Vec3 r = up.cross(f);
  if (r.length() < 1e-6f) r = Vec3::right().cross(f).length() > 1e-6f ? Vec3::up().cross(f) : Vec3::right();
  // Looking straight up with the default up, both cross products above are zero; +x then serves as
  // right, and up comes out as -z.
  if (r.length() < 1e-6f) r = Vec3::right();
  r = r.normalized();
  Vec3 u = f.cross(r);
  Basis b{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
  return fromMatrix(b);
}

Vec3 Quat::eulerAngles() const {
  Basis b = toMatrix(normalized());
  const auto& m = b.m;
  // Rounding can push the sine just past 1, where asin would return NaN.
  float sx = std::clamp(-m[1][2], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[0][2], m[2][2]);
    z = std::atan2(m[1][0], m[1][1]);
  } else {
    // At a pitch of 90 degrees y and z turn about the same axis, so y takes the whole turn: (90,
    // 30, 10) reads back as about (90, 20, 0).
    y = std::atan2(-m[2][0], m[0][0]);
    z = 0;
  }
  return {wrap360(x / kDeg), wrap360(y / kDeg), wrap360(z / kDeg)};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 q{x, y, z};
  // Gives q * v * inverse with two cross products, for a unit quaternion only.
  Vec3 t = q.cross(v) * 2.0f;
  return v + t * w + q.cross(t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

}  // namespace engine
