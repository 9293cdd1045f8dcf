// Internal: the Bullet world behind PhysicsWorld and the bookkeeping that keeps it in step with
// the components. Enabling only queues a component; the queue is worked off before each step and
// each query, when every component of a builder or a frame is in place. Disabling takes a
// component out at once, because it may be deleted right after.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/ContactFilter.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/physics/detail/SteppedWorld.h"
#include "engine/physics/detail/TriggerContacts.h"

namespace engine::detail {

// A placement in the world whose small differences (the round trip through a parent's
// inverse) do not count as a move.
bool Moved(Vector3 a, Vector3 b);
bool Turned(Quaternion a, Quaternion b);

// When a moved object's bounds in the broadphase are brought up to date: at once (a query may
// follow), or left to the step that follows, which updates those of every active object in
// the dynamics world itself (a second update of the same bounds would cost as much again).
enum class Bounds { Now, ByTheStep };

// Mass, kinematic flag and gravity of a Rigidbody onto its Bullet body.
void ApplyBodyMode(const Rigidbody& settings, BodyState& state, Vector3 gravity);

struct WorldState {
    explicit WorldState(PhysicsWorld& owner);
    ~WorldState();

    PhysicsWorld* owner;
    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    PairFilter pairFilter;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};
    // Static colliders (not triggers) live here, in the same broadphase: the dynamics world
    // meets them through its pairs and rays, but its steps walk every object of its own on
    // every step (activation, bounds, kinematic state), so a city of them would cost each frame.
    btCollisionWorld statics{&dispatcher, &broadphase, &config};
    TriggerContacts triggers;

    Vector3 gravity{0, -9.81f, 0};
    double accumulator = 0;
    long long steps = 0;
    bool transformsFresh = false;   // moves are taken in until the frame ends

    // Enabled components; each state knows its slot.
    std::vector<ColliderState*> colliders;
    std::vector<BodyState*> bodies;
    std::vector<JointState*> joints;
    std::vector<ColliderState*> pendingColliders;
    std::vector<BodyState*> pendingBodies;
    bool jointsDirty = false;

    // The moved check of standalone colliders visits only those on the chain of a transform
    // that changed: the transforms' change log names them, `watchers` maps each object to the
    // colliders at or below it. Without the log (another world holds it) every one is visited.
    bool followsChangeLog = false;
    std::unordered_map<const GameObject*, std::vector<ColliderState*>> watchers;
    std::vector<Transform*> changedScratch;
    std::vector<ColliderState*> checkScratch;
    std::uint64_t syncCount = 0;

    // [Membership] WorldState.cpp
    void QueueCollider(ColliderState& s);
    void QueueBody(BodyState& b);
    void ApplyPending();
    void Place(ColliderState& s);     // as standalone object or compound member, as it should be
    void Unplace(ColliderState& s);
    void RebuildBody(BodyState& b);   // compound, mass, placement; back into the world
    void TakeOut(BodyState& b);       // out of the Bullet world, its joints first

    // [Transforms] WorldSync.cpp
    void SyncMoved(Bounds bounds);    // static colliders, triggers and kinematic bodies follow
    void SyncStandalone(ColliderState& s, Bounds bounds);
    void UpdateBounds(btCollisionObject& object, bool inStatics, Bounds bounds);
    void WatchChain(ColliderState& s);   // as it is placed standalone
    void UnwatchChain(ColliderState& s);
    void WriteBackBodies();           // dynamic bodies move their transforms

    // [Joints] WorldJoints.cpp
    void UpdateJoints();
    void RemoveConstraint(JointState& j);
};

template <class T>
void AddSlot(std::vector<T*>& list, T& item) {
    item.slot = list.size();
    list.push_back(&item);
}

template <class T>
void RemoveSlot(std::vector<T*>& list, T& item) {
    if (item.slot >= list.size() || list[item.slot] != &item) return;
    list[item.slot] = list.back();
    list[item.slot]->slot = item.slot;
    list.pop_back();
}

}  // namespace engine::detail
