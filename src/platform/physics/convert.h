#pragma once
// Conversions between our math types and Bullet's. Private to the physics library; Bullet types
// appear here by name only.

#include "platform/runtime/math.h"

class btQuaternion;
class btTransform;
class btVector3;

namespace physics::detail {

btVector3 toBt(engine::Vec3 v);
btQuaternion toBt(engine::Quat q);
btTransform toBt(engine::Vec3 p, engine::Quat q);
engine::Vec3 toVec(const btVector3& v);
engine::Quat toQuat(const btQuaternion& q);

}  // namespace physics::detail
