#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::detail {
namespace {

int Depth(const GameObject& go) {
    int depth = 0;
    for (const GameObject* p = go.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

void WorldState::WatchChain(ColliderState& s) {
    if (!followsChangeLog) return;
    for (const PoseLink& link : s.seenChain.links) {
        link.object->transform().Watch();
        watchers[link.object].push_back(&s);
        s.watchedVia.push_back(link.object);
    }
}

void WorldState::UnwatchChain(ColliderState& s) {
    // The objects may be gone already: they are only keys here, never followed.
    for (const GameObject* object : s.watchedVia) {
        auto it = watchers.find(object);
        if (it == watchers.end()) continue;
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), &s), list.end());
        if (list.empty()) watchers.erase(it);
    }
    s.watchedVia.clear();
}

void WorldState::UpdateBounds(btCollisionObject& object, bool inStatics, Bounds bounds) {
    if (inStatics) statics.updateSingleAabb(&object);  // never stepped
    else if (bounds == Bounds::Now || !object.isActive()) world.updateSingleAabb(&object);
}

void WorldState::SyncStandalone(ColliderState& s, Bounds bounds) {
    bool reparented;
    if (!RefreshChain(s.collider->gameObject(), s.seenChain, reparented)) return;
    Transform& t = s.collider->transform();
    // Under a new parent it may now belong to a body; at a new scale it needs a new shape.
    if (reparented || Moved(t.lossyScale(), s.scale)) {
        s.shapeDirty = true;
        QueueCollider(s);
        return;
    }
    s.object->setWorldTransform(ToBt(t.TransformPoint(s.collider->center()), t.rotation()));
    UpdateBounds(*s.object, s.inStatics, bounds);
}

void WorldState::SyncMoved(Bounds bounds) {
    if (followsChangeLog) {
        // Only the colliders on the chain of a changed transform; static ones cost nothing.
        ++syncCount;
        Transform::TakeChanged(changedScratch);
        checkScratch.clear();
        for (Transform* changed : changedScratch) {
            auto it = watchers.find(&changed->gameObject());
            if (it == watchers.end()) continue;
            for (ColliderState* s : it->second)
                if (s->checkedAt != syncCount) {
                    s->checkedAt = syncCount;
                    checkScratch.push_back(s);
                }
        }
        for (ColliderState* s : checkScratch)
            if (s->placement == ColliderState::Placement::Standalone) SyncStandalone(*s, bounds);
    } else {
        // Colliders of one object sit side by side in the list: their chain is read once.
        const GameObject* lastObject = nullptr;
        std::uint64_t lastChain = 0;
        for (ColliderState* s : colliders) {
            if (s->placement != ColliderState::Placement::Standalone) continue;
            if (s->owner != lastObject) {
                lastObject = s->owner;
                lastChain = s->owner->transform().chainVersion();
            }
            if (lastChain == s->seenChain.version) continue;
            SyncStandalone(*s, bounds);
        }
    }

    for (BodyState* b : bodies) {
        if (!b->inWorld) continue;
        btRigidBody& body = *b->body;
        Transform& t = b->rigidbody->transform();
        Vector3 position = t.position();
        Quaternion rotation = t.rotation();
        bool moved = Moved(position, b->writtenPosition) || Turned(rotation, b->writtenRotation);
        if (moved) {
            btTransform placement = ToBt(position, rotation);
            body.setWorldTransform(placement);
            // A kinematic body keeps its previous placement so that the step gives it the
            // velocity of the move; a dynamic one set by its transform jumps there at rest.
            if (!b->rigidbody->isKinematic()) {
                body.setInterpolationWorldTransform(placement);
                body.activate(true);
            }
            b->writtenPosition = position;
            b->writtenRotation = rotation;
        }

        // Members on child objects may move against the body (an animated limb).
        bool reshaped = false;
        if (static_cast<size_t>(b->compound->getNumChildShapes()) == b->members.size()) {
            Quaternion toBody = Quaternion::Inverse(rotation);
            for (size_t i = 0; i < b->members.size(); ++i) {
                ColliderState& m = *b->members[i];
                bool reparented;
                if (!RefreshChain(m.collider->gameObject(), m.seenChain, reparented)) continue;
                Transform& mt = m.collider->transform();
                if (reparented || Moved(mt.lossyScale(), m.scale)) {
                    m.shapeDirty = true;
                    QueueCollider(m);
                    continue;
                }
                // On the body's own object it moves only with the body (a new centre or scale
                // rebuilds the shape): its place in the body's frame stays as it was built.
                if (m.owner == &b->rigidbody->gameObject()) continue;
                Vector3 localPosition = toBody * (mt.TransformPoint(m.collider->center()) - position);
                Quaternion localRotation = (toBody * mt.rotation()).Normalized();
                if (!Moved(localPosition, m.localPosition) && !Turned(localRotation, m.localRotation)) continue;
                m.localPosition = localPosition;
                m.localRotation = localRotation;
                b->compound->updateChildTransform(static_cast<int>(i), ToBt(localPosition, localRotation), false);
                reshaped = true;
            }
        }
        if (reshaped) b->compound->recalculateLocalAabb();
        if (moved || reshaped) UpdateBounds(body, false, bounds);
    }
}

void WorldState::WriteBackBodies() {
    // Parents first: placing a parent carries its children along, and each child then takes its
    // own world placement under the parent's new one.
    std::vector<std::pair<int, BodyState*>> moving;
    for (BodyState* b : bodies)
        if (b->inWorld && !b->rigidbody->isKinematic() && b->body->isActive())
            moving.emplace_back(Depth(b->rigidbody->gameObject()), b);
    std::stable_sort(moving.begin(), moving.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : moving) {
        const btTransform& placement = b->body->getWorldTransform();
        Vector3 position = FromBt(placement.getOrigin());
        Quaternion rotation = FromBt(placement.getRotation()).Normalized();
        Transform& t = b->rigidbody->transform();
        t.SetPosition(position);
        t.SetRotation(rotation);
        b->writtenPosition = position;
        b->writtenRotation = rotation;
    }
}

}  // namespace engine::detail
