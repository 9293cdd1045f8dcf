/*
 * Tells the physics world when a collider comes, goes or changes. The world pointer in its state
 * decides the path: while it is set, changes go to the world, which queues the collider for
 * placing; while it is null they only mark the shape dirty. Enabling sets the pointer, and
 * disabling or destruction clears it through the world.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {
namespace {
// Counts up and hands out no id twice, so an ignore list that still holds the id of a destroyed
// collider cannot match a newer one.
std::atomic<std::uint64_t> g_nextColliderId{1};
}  // namespace

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {
    state_->collider = this;
    state_->id = g_nextColliderId++;
}

Collider::~Collider() {
    if (state_->world) state_->world->Disable(*this);
}

void Collider::SetCenter(Vector3 center) {
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // A disabled Rigidbody counts as none: its colliders stay where they are, as static ones.
    for (GameObject* g = &gameObject(); g; g = g->parent())
        for (auto& c : g->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->state_->world) return body;
    return nullptr;
}

void Collider::OnEnable() {
    state_->owner = &gameObject();
    Engine::Current().Service<PhysicsWorld>().Enable(*this);
}

void Collider::OnDisable() {
    if (state_->world) state_->world->Disable(*this);
}

void Collider::ShapeChanged() {
    if (state_->world) state_->world->ShapeChanged(*this);
    else state_->shapeDirty = true;
}

}  // namespace engine
