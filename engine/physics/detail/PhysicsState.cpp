/*
 * Sets up the Bullet body behind a Rigidbody, detects moved transforms and leads from a Bullet
 * object back to its collider. The user index says which state type the user pointer holds, so the
 * two must be set together.
 */
#include "engine/physics/detail/PhysicsState.h"

#include "engine/core/GameObject.h"

namespace engine::detail {

BodyState::BodyState() : compound(std::make_unique<btCompoundShape>()) {
    // The body keeps a plain pointer to the compound. The compound is declared before the body, so
    // it is destroyed after it.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(1, 1, 1));
    // Nothing in this game slides far; a little angular damping keeps ragdolls from spinning on.
    info.m_angularDamping = 0.05f;
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(kBodyObject);
    body->setUserPointer(this);
}

BodyState::~BodyState() = default;

bool RefreshChain(const GameObject& go, SeenChain& seenChain, bool& reparented) {
    reparented = false;
    const std::uint64_t version = go.transform().chainVersion();
    // An equal chain version ends the check before any link is compared.
    if (version == seenChain.version) return false;
    seenChain.version = version;
    std::vector<PoseLink>& seen = seenChain.links;
    bool changed = false;
    size_t i = 0;
    for (const GameObject* g = &go; g; g = g->parent(), ++i) {
        const Transform& t = g->transform();
        PoseLink now{g, t.version()};
        if (i == seen.size()) {
            seen.push_back(now);
            // The first call starts from an empty list and so reports both a change and a new
            // parent chain.
            changed = reparented = true;
            continue;
        }
        PoseLink& was = seen[i];
        if (was.object != now.object) reparented = true;
        if (was.object != now.object || was.version != now.version) {
            was = now;
            changed = true;
        }
    }
    // The chain got shorter. Taking an object out from under two parents leaves 1 link where 3
    // were seen, and the loop alone would miss that if the remaining link still matched.
    if (i != seen.size()) {
        seen.resize(i);
        changed = reparented = true;
    }
    return changed;
}

ColliderState* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    auto* shape = object->getCollisionShape();
    if (!shape || !shape->isCompound()) return nullptr;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    // A body has many colliders, so the child shape's pointer, not the object's, names the one
    // meant.
    return static_cast<ColliderState*>(compound->getChildShape(childIndex)->getUserPointer());
}

}  // namespace engine::detail
