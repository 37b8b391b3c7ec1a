/*
 * Builds placement, view and projection matrices, multiplies them and applies them to points.
 * Products act right to left: in projection * view * model, the model matrix meets the point
 * first.
 */
#include "platform/render/mat4.h"

#include <cmath>

namespace render {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

void setColumn(Mat4& out, int column, engine::Vec3 v, float w) {
  out.m[column * 4 + 0] = v.x;
  out.m[column * 4 + 1] = v.y;
  out.m[column * 4 + 2] = v.z;
  out.m[column * 4 + 3] = w;
}
}  // namespace

Mat4 Mat4::trs(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale) {
  Mat4 out;
  // Each column is where a unit axis lands, already scaled, which is why scale acts before
  // rotation.
  setColumn(out, 0, rotation * engine::Vec3::right() * scale.x, 0);
  setColumn(out, 1, rotation * engine::Vec3::up() * scale.y, 0);
  setColumn(out, 2, rotation * engine::Vec3::forward() * scale.z, 0);
  setColumn(out, 3, position, 1);
  return out;
}

Mat4 Mat4::view(engine::Vec3 position, engine::Quat rotation) {
  // The inverse of the eye's placement: rows are its axes, then the position moved to the origin.
  engine::Vec3 r = rotation * engine::Vec3::right();
  engine::Vec3 u = rotation * engine::Vec3::up();
  engine::Vec3 f = rotation * engine::Vec3::forward();
  Mat4 out;
  setColumn(out, 0, {r.x, u.x, f.x}, 0);
  setColumn(out, 1, {r.y, u.y, f.y}, 0);
  setColumn(out, 2, {r.z, u.z, f.z}, 0);
  // Dot products with the axes, so the eye's own position maps to the origin.
  setColumn(out, 3, {-r.dot(position), -u.dot(position), -f.dot(position)}, 1);
  return out;
}

Mat4 Mat4::perspective(float fieldOfViewDeg, float aspect, float nearClip, float farClip) {
  // 90 degrees gives 1, 60 about 1.73: a narrower field magnifies.
  float f = 1.0f / std::tan(fieldOfViewDeg * kDeg * 0.5f);
  Mat4 out;
  out.m[0] = f / aspect;
  out.m[5] = f;
  out.m[10] = (farClip + nearClip) / (farClip - nearClip);
  out.m[11] = 1;  // w = view depth
  // With the term above, depth `nearClip` yields -nearClip / nearClip = -1 and `farClip` yields 1.
  // The two clips must differ.
  out.m[14] = -2 * farClip * nearClip / (farClip - nearClip);
  // A new matrix is the identity, so this 1 must be cleared or w would be depth + 1.
  out.m[15] = 0;
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(r, k) * o.at(k, c);
      out.m[c * 4 + r] = sum;
    }
  return out;
}

engine::Vec3 Mat4::transformPoint(engine::Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A w near zero, a point level with the eye, is returned undivided.
  if (w != 1.0f && std::abs(w) > 1e-12f) return {x / w, y / w, z / w};
  return {x, y, z};
}

}  // namespace render
