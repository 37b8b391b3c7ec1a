#pragma once
// Conversions between our math types and Bullet's. Included by this library's .cpp files only.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/runtime/math.h"

namespace physics::detail {

inline btVector3 toBt(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(engine::Vec3 p, engine::Quat q) { return btTransform(toBt(q), toBt(p)); }
inline engine::Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline engine::Quat toQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace physics::detail
