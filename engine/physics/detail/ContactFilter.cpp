/*
 * Decides whether two Bullet objects are tested against each other. RoleOf turns an object's user
 * index and pointer into a Role, and ShouldTest applies the rules to two of them. It is asked
 * twice: by PairFilter when the broadphase finds an overlap, and by FilteringDispatcher before the
 * narrow phase, after Bullet's own check has passed.
 */
#include "engine/physics/detail/ContactFilter.h"

#include <algorithm>

#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {
namespace {

struct Role {
    bool trigger = false;
    bool dynamic = false;
    const void* body = nullptr;  // the Rigidbody it belongs to, if any
    const ColliderState* single = nullptr;               // a standalone collider
    const std::vector<ColliderState*>* members = nullptr;  // or a body's colliders
    bool ignoresSome = false;

    template <class F> bool All(F&& f) const {
        if (single) return f(*single);
        if (!members) return true;
        for (const ColliderState* m : *members)
            if (!f(*m)) return false;
        return true;
    }
};

Role RoleOf(const btCollisionObject* o) {
    Role r;
    if (o->getUserIndex() == kColliderObject) {
        auto* s = static_cast<const ColliderState*>(o->getUserPointer());
        r.trigger = s->trigger;
        // Also set for a trigger riding on a body, which keeps it from being tested against that
        // body's own compound.
        r.body = s->body;
        r.single = s;
        r.ignoresSome = !s->ignored.empty();
    } else if (o->getUserIndex() == kBodyObject) {
        auto* s = static_cast<const BodyState*>(o->getUserPointer());
        r.dynamic = !o->isStaticOrKinematicObject();
        r.body = s->rigidbody;
        r.members = &s->members;
        for (const ColliderState* m : s->members) r.ignoresSome |= !m->ignored.empty();
    }
    return r;
}

// A body with several colliders is skipped only when every pair of them is ignored.
bool Ignored(const Role& a, const Role& b) {
    // Looking at one side is enough, because IgnoreCollision writes the link on both.
    if (!a.ignoresSome) return false;
    // With colliders 1 and 2 in one body and 3 in the other, ignoring only 1 and 3 keeps the pair
    // tested, as 2 may still touch 3.
    return a.All([&](const ColliderState& x) {
        return b.All([&](const ColliderState& y) {
            return std::find(x.ignored.begin(), x.ignored.end(), y.id) != x.ignored.end();
        });
    });
}

}  // namespace

bool ShouldTest(const btCollisionObject* a, const btCollisionObject* b) {
    Role ra = RoleOf(a), rb = RoleOf(b);
    // Null must not count as a shared body: two triggers without a Rigidbody are still tested.
    if (ra.body && ra.body == rb.body) return false;
    if (Ignored(ra, rb)) return false;
    return ra.trigger || rb.trigger || ra.dynamic || rb.dynamic;
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return btCollisionDispatcher::needsCollision(a, b) && ShouldTest(a, b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return ShouldTest(static_cast<const btCollisionObject*>(a->m_clientObject),
                      static_cast<const btCollisionObject*>(b->m_clientObject));
}

}  // namespace engine::detail
