/*
 * Copies components one to one between the two sets of types, with no change of axes or scale and
 * no normalising of quaternions.
 */
#include "platform/physics/convert.h"

#include <LinearMath/btTransform.h>

namespace physics::detail {

btVector3 toBt(engine::Vec3 v) { return {v.x, v.y, v.z}; }

btQuaternion toBt(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }

btTransform toBt(engine::Vec3 p, engine::Quat q) { return btTransform(toBt(q), toBt(p)); }

engine::Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

engine::Quat toQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace physics::detail
