// Queries and settings of the current engine's physics world, for game code.
#pragma once
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;    // valid for the rest of the frame (destruction is deferred)
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Vector3 point;
    Vector3 normal;                  // unit length, facing the ray
    float distance = 0;              // from the ray's origin
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The closest collider along the ray within maxDistance. Disabled colliders, inactive objects
    // and, unless asked, triggers are not hit; nor is a collider that the ray starts inside.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        QueryTriggers triggers = QueryTriggers::Ignore);

    // Stops two colliders touching each other (a target's capsule and its own ragdoll limbs).
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    // A query sees the transforms as they were at the last step or at the first query since the
    // end of the last frame, whichever came later. Call this after moving colliders between two
    // queries of one frame.
    static void SyncTransforms();
};

}  // namespace engine
