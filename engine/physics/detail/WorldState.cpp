#include "engine/physics/detail/WorldState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine::detail {
namespace {

// Every object joins one group that collides with all; PairFilter decides.
constexpr int kGroup = 1;
constexpr int kMask = -1;

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

bool Moved(Vector3 a, Vector3 b) {
    float tolerance = 1e-4f * std::max(1.0f, std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}));
    return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance || std::fabs(a.z - b.z) > tolerance;
}

bool Turned(Quaternion a, Quaternion b) {
    return 1.0f - std::fabs(Quaternion::Dot(a, b)) > 1e-6f;  // about 0.16 degrees
}

void ApplyBodyMode(const Rigidbody& settings, BodyState& state, Vector3 gravity) {
    btRigidBody& body = *state.body;
    // setMassProps marks a massless body static; the flags are set after it.
    if (settings.isKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        float mass = std::max(settings.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (state.compound->getNumChildShapes() > 0) state.compound->calculateLocalInertia(mass, inertia);
        // A body without colliders still turns: give it the inertia of a ball of 0.5 m.
        if (inertia.x() <= 0 || inertia.y() <= 0 || inertia.z() <= 0) inertia = btVector3(1, 1, 1) * (0.1f * mass);
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() &
                               ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bool falls = settings.useGravity() && !settings.isKinematic();
    body.setGravity(falls ? ToBt(gravity) : btVector3(0, 0, 0));
    body.updateInertiaTensor();
}

namespace {
constexpr btScalar kBroadphaseMargin = 0.2f;  // metres; Bullet's default is 0.05
constexpr btScalar kBroadphasePrediction = 1.0f;  // Bullet's default is 0
}  // namespace

WorldState::WorldState(PhysicsWorld& o) : owner(&o), followsChangeLog(Transform::OpenChangeLog()) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    // Static colliders sleep and are refreshed only when they move.
    world.setForceUpdateAllAabbs(false);
    // Broadphase leaves are kept this much larger than their objects, so that the idle motion of
    // the animated bodies (a bob, a sway of a few centimetres) stays inside them and costs no
    // search for new pairs each step. Contacts are still exact: only candidates grow.
    gDbvtMargin = kBroadphaseMargin;
    // A leaf that has to grow is stretched ahead in the direction it moves, by its own half size,
    // so that a car or a walking alien searches for new pairs every few steps, not every step.
    broadphase.m_prediction = kBroadphasePrediction;
    world.setGravity(ToBt(gravity));
}

WorldState::~WorldState() {
    if (followsChangeLog) Transform::CloseChangeLog();
    // Components normally leave before the world; any left over let go of it here.
    for (JointState* j : joints) {
        RemoveConstraint(*j);
        j->world = nullptr;
    }
    for (BodyState* b : bodies) {
        TakeOut(*b);
        b->world = nullptr;
        b->members.clear();
        b->riders.clear();
    }
    for (ColliderState* s : colliders) {
        if (s->placement == ColliderState::Placement::Standalone)
            (s->inStatics ? statics : world).removeCollisionObject(s->object.get());
        s->placement = ColliderState::Placement::None;
        s->body = nullptr;
        s->world = nullptr;
        s->watchedVia.clear();
    }
}

void WorldState::QueueCollider(ColliderState& s) {
    if (s.queued) return;
    s.queued = true;
    pendingColliders.push_back(&s);
}

void WorldState::QueueBody(BodyState& b) {
    if (b.queued) return;
    b.queued = true;
    pendingBodies.push_back(&b);
}

void WorldState::ApplyPending() {
    // Placing colliders queues their bodies; rebuilding bodies never queues colliders.
    while (!pendingColliders.empty() || !pendingBodies.empty()) {
        auto colliderBatch = std::move(pendingColliders);
        pendingColliders.clear();
        for (ColliderState* s : colliderBatch) {
            s->queued = false;
            if (s->world) Place(*s);
        }
        auto bodyBatch = std::move(pendingBodies);
        pendingBodies.clear();
        for (BodyState* b : bodyBatch) {
            b->queued = false;
            if (b->world) RebuildBody(*b);
        }
    }
    UpdateJoints();
}

void WorldState::Place(ColliderState& s) {
    Collider& c = *s.collider;
    Rigidbody* owner = c.attachedRigidbody();
    bool trigger = c.isTrigger();
    auto want = owner && !trigger ? ColliderState::Placement::Compound : ColliderState::Placement::Standalone;
    if (!s.shapeDirty && s.placement == want && s.body == owner && s.trigger == trigger) return;
    Unplace(s);

    Transform& t = c.transform();
    if (s.shapeDirty || !s.shape) {
        s.scale = t.lossyScale();
        s.shape = BuildShape(c.Shape(), s.scale);
        s.shape->setUserPointer(&s);
        s.shapeDirty = false;
    }
    s.trigger = trigger;
    s.body = owner;
    bool reparented;
    RefreshChain(c.gameObject(), s.seenChain, reparented);
    s.placement = want;

    if (want == ColliderState::Placement::Compound) {
        BodyState& b = *owner->state_;
        b.members.push_back(&s);
        QueueBody(b);
        return;
    }
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserIndex(kColliderObject);
        s.object->setUserPointer(&s);
    }
    s.object->setCollisionShape(s.shape.get());
    int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT
                        : btCollisionObject::CF_STATIC_OBJECT;
    s.object->setCollisionFlags(flags);
    s.object->setWorldTransform(ToBt(t.TransformPoint(c.center()), t.rotation()));
    // Triggers are looked at every step; static colliders only when they move.
    s.object->forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    s.inStatics = !trigger;
    (s.inStatics ? statics : world).addCollisionObject(s.object.get(), kGroup, kMask);
    WatchChain(s);
    if (owner) owner->state_->riders.push_back(&s);
}

void WorldState::Unplace(ColliderState& s) {
    if (s.placement == ColliderState::Placement::Standalone) {
        (s.inStatics ? statics : world).removeCollisionObject(s.object.get());
        UnwatchChain(s);
        if (s.body) Erase(s.body->state_->riders, &s);
    } else if (s.placement == ColliderState::Placement::Compound) {
        BodyState& b = *s.body->state_;
        TakeOut(b);
        b.compound->removeChildShape(s.shape.get());
        Erase(b.members, &s);
        QueueBody(b);
    }
    s.placement = ColliderState::Placement::None;
    s.body = nullptr;
}

void WorldState::RebuildBody(BodyState& b) {
    TakeOut(b);
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    Transform& t = b.rigidbody->transform();
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    Quaternion toBody = Quaternion::Inverse(rotation);
    for (ColliderState* m : b.members) {
        Transform& mt = m->collider->transform();
        bool reparented;
        RefreshChain(m->collider->gameObject(), m->seenChain, reparented);
        m->localPosition = toBody * (mt.TransformPoint(m->collider->center()) - position);
        m->localRotation = (toBody * mt.rotation()).Normalized();
        b.compound->addChildShape(ToBt(m->localPosition, m->localRotation), m->shape.get());
    }
    ApplyBodyMode(*b.rigidbody, b, gravity);
    btTransform placement = ToBt(position, rotation);
    b.body->setWorldTransform(placement);
    b.body->setInterpolationWorldTransform(placement);
    b.writtenPosition = position;
    b.writtenRotation = rotation;
    world.addRigidBody(b.body.get(), kGroup, kMask);
    b.inWorld = true;
    jointsDirty = true;
}

void WorldState::TakeOut(BodyState& b) {
    if (!b.inWorld) return;
    for (JointState* j : joints)
        if (j->constraint && (j->bodyA == b.rigidbody || j->bodyB == b.rigidbody)) RemoveConstraint(*j);
    jointsDirty = true;
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

}  // namespace engine::detail
