// Internal: which pairs of Bullet objects are worth testing. A pair is tested when one side is a
// trigger (triggers report every collider they touch, static ones included) or one side is a
// dynamic body; never when both belong to the same Rigidbody or were told to ignore each other.
// Static and kinematic colliders overlapping each other (a target's own capsule around its held
// ragdoll) so cost nothing.
#pragma once
#include <btBulletCollisionCommon.h>

namespace engine::detail {

bool ShouldTest(const btCollisionObject* a, const btCollisionObject* b);

class FilteringDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Asked again every step, so a body switched between kinematic and dynamic is judged anew.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace engine::detail
