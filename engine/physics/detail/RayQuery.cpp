/*
 * Finds the nearest collider along a ray and fills in its body, distance, point and normal.
 * CastClosest clips the ray to the broadphase bounds and lets Bullet search that stretch;
 * ClosestHit filters out unwanted objects and remembers which child of a compound was struck.
 * Refine then solves the hit shape analytically in its own frame, through RaySphere, RayCapsule or
 * RayBox. The exact answer replaces Bullet's when the two nearly agree, otherwise Bullet's stands.
 */
#include "engine/physics/detail/RayQuery.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {
namespace {

// Bullet needs a finite ray; this is "unlimited" for any scene this engine shows.
constexpr float kLongestRay = 1e6f;

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, bool withTriggers)
        : ClosestRayResultCallback(from, to), withTriggers(withTriggers) {}

    // Replaces the base class's group and mask test rather than adding to it. The user index is
    // checked before the cast, because it tells what the user pointer points to.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderObject && !withTriggers)
            return !static_cast<const ColliderState*>(o->getUserPointer())->trigger;
        return o->getUserIndex() != kNoOwner;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A ray that starts inside a shape does not hit it: it is the shape the ray comes from.
        if (result.m_hitFraction <= 0) return m_closestHitFraction;
        // For a compound Bullet passes the child's number in m_triangleIndex; a plain shape has no
        // shape info and gives -1. It is stored together with each accepted hit, so it belongs to
        // the closest one.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    bool withTriggers;
    int childIndex = -1;
};

// [Exact surfaces] Bullet's convex ray cast stops within about a centimetre of the surface;
// the shape it found is hit again exactly in its own frame (t: distance along the unit ray).

bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float& t, btVector3& n) {
    // Solves t*t + 2*b*t + q = 0, which holds only for a unit d. From (0,0,-5) along +z at a unit
    // ball in the centre: b = -5, q = 24, disc = 1, so t = 4 and n = (0,0,-1).
    btVector3 oc = o - c;
    float b = oc.dot(d), q = oc.length2() - r * r;
    float disc = b * b - q;
    if (q < 0 || disc < 0) return false;  // inside, or passing by
    t = -b - std::sqrt(disc);
    // The near root is negative when the sphere lies behind the origin.
    if (t < 0) return false;
    n = (o + d * t - c) / r;
    return true;
}

// The capsule stands along y, centred on the origin. The nearest of the side and the two cap
// spheres wins.
bool RayCapsule(const btVector3& o, const btVector3& d, float r, float halfCylinder, float& t, btVector3& n) {
    bool found = false;
    float best = 0;
    btVector3 bestNormal;
    // The side: x*x + z*z = r*r between the caps.
    float a = d.x() * d.x() + d.z() * d.z();
    // A ray almost parallel to y would divide by nearly zero here; the caps alone decide it.
    if (a > 1e-12f) {
        // The x and z part of d is not of unit length, so a stays in the equation and the root is
        // still a distance along the whole ray. With o = (-3,0,0), d = (0.6,0.8,0), r = 1: a =
        // 0.36, b = -1.8, q = 8, side = 3.33 and y = 2.67, a side hit if halfCylinder is 3 but not
        // if it is 1.
        float b = o.x() * d.x() + o.z() * d.z(), q = o.x() * o.x() + o.z() * o.z() - r * r;
        float disc = b * b - a * q;
        if (disc >= 0) {
            float side = (-b - std::sqrt(disc)) / a;
            float y = o.y() + d.y() * side;
            if (side >= 0 && std::fabs(y) <= halfCylinder && q >= 0) {
                found = true;
                best = side;
                bestNormal = btVector3(o.x() + d.x() * side, 0, o.z() + d.z() * side) / r;
            }
        }
    }
    for (float capY : {halfCylinder, -halfCylinder}) {
        float capT;
        btVector3 capN;
        if (RaySphere(o, d, btVector3(0, capY, 0), r, capT, capN) && (!found || capT < best)) {
            found = true;
            best = capT;
            bestNormal = capN;
        }
    }
    t = best;
    n = bestNormal;
    return found;
}

// Intersects the ray with three pairs of planes: near is the latest entry, far the earliest exit,
// and the box is missed once they cross. From (-5,0,0) along +x with half sizes of 1, x gives 4
// and 6, so t = 4 and n = (-1,0,0).
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, float& t, btVector3& n) {
    float near = 0, far = 1e30f;
    int axisHit = -1;
    float sign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of planes: the ray is between them all along or not at all.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (std::fabs(o[axis]) > half[axis]) return false;
            continue;
        }
        float t0 = (-half[axis] - o[axis]) / d[axis], t1 = (half[axis] - o[axis]) / d[axis];
        float enterSign = -1;
        // Travelling towards negative, the ray enters through the positive face, so the normal
        // flips too.
        if (t0 > t1) {
            std::swap(t0, t1);
            enterSign = 1;
        }
        // With near starting at 0, an origin inside the box never sets axisHit.
        if (t0 > near) {
            near = t0;
            axisHit = axis;
            sign = enterSign;
        }
        far = std::min(far, t1);
        if (near > far) return false;
    }
    if (axisHit < 0) return false;  // starts inside
    t = near;
    n = btVector3(0, 0, 0);
    n[axisHit] = sign;
    return true;
}

// The exact hit on the shape placed at `placement`, when it lies close to Bullet's.
bool Refine(const btCollisionShape& shape, const btTransform& placement, const btVector3& origin,
            const btVector3& dir, float& t, btVector3& normal) {
    // The placement only rotates and moves, so d keeps its unit length and t means the same
    // distance in both frames.
    btTransform toLocal = placement.inverse();
    btVector3 o = toLocal * origin, d = toLocal.getBasis() * dir;
    btVector3 n;
    bool hit = false;
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        hit = RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), t, n);
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        auto& capsule = static_cast<const btCapsuleShape&>(shape);
        hit = capsule.getUpAxis() == 1 && RayCapsule(o, d, capsule.getRadius(), capsule.getHalfHeight(), t, n);
        break;
    }
    case BOX_SHAPE_PROXYTYPE:
        hit = RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), t, n);
        break;
    default: break;
    }
    if (hit) normal = placement.getBasis() * n;
    return hit;
}

// The part [near, far] of the ray inside the box, if any.
bool ClipToBox(Vector3 origin, Vector3 dir, Vector3 lo, Vector3 hi, float& near, float& far) {
    // Narrows the caller's near and far in place, so both must be set beforehand. Unlike RayBox it
    // accepts an origin inside, where near keeps its value.
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < l[axis] || o[axis] > h[axis]) return false;
            continue;
        }
        float t0 = (l[axis] - o[axis]) / d[axis], t1 = (h[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    return true;
}

}  // namespace

bool CastClosest(btCollisionWorld& world, btBroadphaseInterface& broadphase, const Ray& ray,
                 float maxDistance, QueryTriggers triggers, RaycastHit& hit) {
    Vector3 dir = ray.direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    float near = 0, far = std::min(maxDistance, kLongestRay);

    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    const Vector3 pad{0.01f, 0.01f, 0.01f};
    // Outside the bounds there is nothing to hit. The pad keeps surfaces lying right on the bounds
    // within the stretch that is cast.
    if (!ClipToBox(ray.origin, dir, FromBt(lo) - pad, FromBt(hi) + pad, near, far)) return false;

    btVector3 from = ToBt(ray.origin + dir * near), to = ToBt(ray.origin + dir * far);
    ClosestHit cb(from, to, triggers == QueryTriggers::Collide);
    world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;

    ColliderState* state = ColliderOf(cb.m_collisionObject, cb.childIndex);
    if (!state) return false;
    // The fraction counts along the clipped stretch, not the whole ray: near 10, far 30 and
    // fraction 0.25 give 15.
    float distance = near + cb.m_closestHitFraction * (far - near);
    btVector3 normal = cb.m_hitNormalWorld;

    btTransform placement = cb.m_collisionObject->getWorldTransform();
    // A body's transform places its whole compound; the struck child's own transform is needed on
    // top.
    if (cb.m_collisionObject->getUserIndex() == kBodyObject) {
        auto* compound = static_cast<const btCompoundShape*>(cb.m_collisionObject->getCollisionShape());
        placement = placement * compound->getChildTransform(cb.childIndex);
    }
    float exact;
    btVector3 exactNormal;
    // Solved from the original origin, so exact and distance are measured from the same point. The
    // tolerance grows with distance, to 0.06 at 1000, as float error does.
    if (Refine(*state->shape, placement, ToBt(ray.origin), ToBt(dir), exact, exactNormal) &&
        std::fabs(exact - distance) < 0.05f + 1e-5f * distance) {
        distance = exact;
        normal = exactNormal;
    }

    // The caller's hit is left untouched on every path that returns false.
    hit.collider = state->collider;
    hit.rigidbody = state->body;
    hit.distance = distance;
    hit.point = ray.origin + dir * distance;
    hit.normal = FromBt(normal).Normalized();
    return true;
}

}  // namespace engine::detail
