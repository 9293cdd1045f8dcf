/*
 * Runs the simulation in fixed steps and takes in component changes late. Enabling or changing a
 * component mostly queues it or sets a dirty flag, and Prepare applies what is pending before a
 * step, a query or an explicit sync. Disabling takes effect at once, because a component's
 * destructor also comes this way and no pointer to it may stay behind. The world pointer in each
 * component's state tells whether it is registered, which makes a repeated Enable or Disable do
 * nothing.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/RayQuery.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using detail::AddSlot;
using detail::RemoveSlot;

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<detail::WorldState>(*this)) {
    Engine& engine = Engine::Current();
    engine.AddHook(FramePhase::Physics, [this] { Advance(Time::deltaTime()); });
    // Whatever moves after the step (late updates, code between frames) is seen by the next query.
    engine.AddHook(FramePhase::Render, [this] { state_->transformsFresh = false; });
}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const { return state_->gravity; }

void PhysicsWorld::SetGravity(Vector3 gravity) {
    state_->gravity = gravity;
    state_->world.setGravity(detail::ToBt(gravity));
    // Bullet keeps a gravity per body, and the world's setter hands the new one only to bodies
    // that are awake, so it is applied to each enabled body here.
    for (detail::BodyState* b : state_->bodies) detail::ApplyBodyMode(*b->rigidbody, *b, gravity);
}

long long PhysicsWorld::stepCount() const { return state_->steps; }

// [Frames]

void PhysicsWorld::Advance(float seconds) {
    auto& s = *state_;
    // A NaN or infinite duration let in once would leave the accumulator as NaN, and no step would
    // ever run again.
    if (std::isfinite(seconds) && seconds > 0) s.accumulator += seconds;
    // A frame of exactly one step must not fall short by rounding.
    constexpr double kSlack = 1e-6;
    int steps = 0;
    while (s.accumulator + kSlack >= kFixedTimeStep && steps < kMaxSubSteps) {
        // Contacts are gathered over all steps of the frame and reported once after the last. A
        // frame too short for a step neither begins nor ends a round.
        if (steps == 0) s.triggers.BeginFrame();
        s.accumulator -= kFixedTimeStep;
        Step();
        ++steps;
    }
    // Still a whole step left means the step limit was reached. From an empty accumulator, a frame
    // of 0.11 s runs 4 steps and leaves about 0.043 s; the two whole steps in that are dropped and
    // about 0.01 s is carried over.
    if (s.accumulator >= kFixedTimeStep) s.accumulator = std::fmod(s.accumulator, double(kFixedTimeStep));
    // The slack can let a step run up to a microsecond early, which leaves a tiny negative rest.
    if (s.accumulator < 0) s.accumulator = 0;
    if (steps > 0) s.triggers.EndFrameAndDispatch();
}

void PhysicsWorld::Step() {
    auto& s = *state_;
    Prepare(PrepareFor::Step);
    // With zero sub-steps Bullet advances by exactly the time given, without an accumulator of its
    // own; Advance already does that job.
    s.world.stepSimulation(kFixedTimeStep, 0, kFixedTimeStep);
    ++s.steps;
    s.triggers.Collect(s.dispatcher);
    s.WriteBackBodies();
}

void PhysicsWorld::Prepare(PrepareFor use) {
    auto& s = *state_;
    s.ApplyPending();
    if (use != PrepareFor::Query || !s.transformsFresh) {
        s.SyncMoved(use == PrepareFor::Step ? detail::Bounds::ByTheStep : detail::Bounds::Now);
        // Set by a step too, so a query later in the same frame does not look for moves again
        // until the Render hook clears the flag.
        s.transformsFresh = true;
        s.ApplyPending();  // colliders whose scale changed
    }
}

// [Queries]

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggers triggers) {
    Prepare(PrepareFor::Query);
    // Asked only after Prepare, which may just have placed the first collider. Static colliders
    // sit in a collision world of their own, so both counts matter.
    if (state_->world.getNumCollisionObjects() + state_->statics.getNumCollisionObjects() == 0) return false;
    return detail::CastClosest(state_->world, state_->broadphase, ray, maxDistance, triggers, hit);
}

void PhysicsWorld::SyncTransforms() { Prepare(PrepareFor::Sync); }

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // Each side stores the other's id, because the contact filter may get the pair in either
    // order. An id is stored at most once, so a single erase is enough to undo any number of
    // calls.
    auto link = [ignore](detail::ColliderState& from, const detail::ColliderState& to) {
        auto& list = from.ignored;
        auto it = std::find(list.begin(), list.end(), to.id);
        if (ignore && it == list.end()) list.push_back(to.id);
        if (!ignore && it != list.end()) list.erase(it);
    };
    link(*a.state_, *b.state_);
    link(*b.state_, *a.state_);
    // Placed anew, so that Bullet forgets or looks again for the pair.
    ShapeChanged(a);
    ShapeChanged(b);
}

// [Components]

void PhysicsWorld::Enable(Collider& collider) {
    auto& s = *collider.state_;
    if (s.world) return;
    s.world = this;
    s.shapeDirty = true;  // its scale may have changed while it was out
    AddSlot(state_->colliders, s);
    state_->QueueCollider(s);
}

void PhysicsWorld::Disable(Collider& collider) {
    auto& s = *collider.state_;
    if (s.world != this) return;
    state_->Unplace(s);
    // A pointer left in the pending list would dangle once the collider is destroyed.
    if (s.queued) {
        auto& pending = state_->pendingColliders;
        pending.erase(std::remove(pending.begin(), pending.end(), &s), pending.end());
        s.queued = false;
    }
    RemoveSlot(state_->colliders, s);
    state_->triggers.Forget(s.id);
    s.world = nullptr;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    auto& s = *collider.state_;
    s.shapeDirty = true;
    if (s.world == this) state_->QueueCollider(s);
}

void PhysicsWorld::Enable(Rigidbody& body) {
    auto& b = *body.state_;
    if (b.world) return;
    b.world = this;
    AddSlot(state_->bodies, b);
    state_->QueueBody(b);
    // Colliders below it that were static, or belonged to a body further up, now belong to it.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->state_->world == this) state_->QueueCollider(*c->state_);
}

void PhysicsWorld::Disable(Rigidbody& body) {
    auto& b = *body.state_;
    if (b.world != this) return;
    state_->TakeOut(b);
    b.world = nullptr;  // before its colliders look for their owner again
    // Copies, because Unplace may change the body's own lists while the loop runs.
    auto members = b.members;
    auto riders = b.riders;
    for (auto* list : {&members, &riders})
        for (detail::ColliderState* m : *list) {
            state_->Unplace(*m);
            // These colliders are still enabled. When placed again they no longer find this body,
            // since attachedRigidbody skips one without a world, and go to a body further up or
            // become static.
            state_->QueueCollider(*m);
        }
    if (b.queued) {
        auto& pending = state_->pendingBodies;
        pending.erase(std::remove(pending.begin(), pending.end(), &b), pending.end());
        b.queued = false;
    }
    RemoveSlot(state_->bodies, b);
}

void PhysicsWorld::ModeChanged(Rigidbody& body, bool kinematicChanged) {
    auto& b = *body.state_;
    // A change of mass or gravity leaves the body in place and needs only ApplyBodyMode below.
    if (kinematicChanged) {
        // Back in through a rebuild: Bullet sorts a body into its lists when it is added.
        state_->TakeOut(b);
        if (b.world == this) state_->QueueBody(b);
        state_->jointsDirty = true;
    }
    detail::ApplyBodyMode(body, b, state_->gravity);
}

void PhysicsWorld::Enable(CharacterJoint& joint) {
    auto& j = *joint.state_;
    if (j.world) return;
    j.world = this;
    AddSlot(state_->joints, j);
    state_->jointsDirty = true;
}

void PhysicsWorld::Disable(CharacterJoint& joint) {
    auto& j = *joint.state_;
    if (j.world != this) return;
    state_->RemoveConstraint(j);
    RemoveSlot(state_->joints, j);
    j.world = nullptr;
}

void PhysicsWorld::SettingsChanged(CharacterJoint& joint) {
    auto& j = *joint.state_;
    // A joint outside the world needs nothing here, as Enable sets the dirty flag itself.
    if (j.world != this) return;
    state_->RemoveConstraint(j);
    state_->jointsDirty = true;
}

}  // namespace engine
