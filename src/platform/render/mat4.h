#pragma once
// 4 × 4 matrices for drawing, column-major as GL reads them (m[column * 4 + row]).
// View space keeps the runtime's axes: +x right, +y up, +z in front of the camera. The projection
// maps depth near..far to -1..1, so the back end's clip space is GL's.

#include "platform/runtime/math.h"

namespace render {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  // Places a unit object: scale first, then rotation, then translation.
  static Mat4 trs(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
  // From world to the view space of an eye at `position` turned by `rotation`.
  static Mat4 view(engine::Vec3 position, engine::Quat rotation);
  // Perspective with a vertical field of view in degrees and width / height `aspect`.
  static Mat4 perspective(float fieldOfViewDeg, float aspect, float nearClip, float farClip);

  float at(int row, int column) const { return m[column * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  // The point with w = 1, divided by the resulting w when that is not 1 (a projection).
  engine::Vec3 transformPoint(engine::Vec3 p) const;
};

}  // namespace render
