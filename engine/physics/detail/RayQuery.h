// Internal: the closest-hit ray cast over a Bullet world.
#pragma once
#include <btBulletCollisionCommon.h>

#include "engine/physics/Physics.h"

namespace engine::detail {

// Casts over [0, maxDistance] of the ray, clipped first to the bounds of everything in the
// broadphase: Bullet works in single precision, and a ray a million units long would only be
// accurate to a few centimetres.
bool CastClosest(btCollisionWorld& world, btBroadphaseInterface& broadphase, const Ray& ray,
                 float maxDistance, QueryTriggers triggers, RaycastHit& hit);

}  // namespace engine::detail
