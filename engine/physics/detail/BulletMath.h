// Conversions between the engine's value types and Bullet's. Both use the same quaternion
// convention (x, y, z, w; Hamilton product), so rotations carry over unchanged.
#pragma once
#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::detail
