/*
 * Keeps a body's settings and drives the Bullet body behind it, which exists from construction on,
 * enabled or not. Changed settings go through the world while the body is enabled, and otherwise
 * straight to ApplyBodyMode. Motion calls act on the Bullet body directly, do nothing while it is
 * kinematic, and wake it, because Bullet does not move a sleeping body.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {
namespace {

// Used while the body belongs to no world; PhysicsWorld applies its own gravity instead.
constexpr Vector3 kDefaultGravity{0, -9.81f, 0};

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {
    state_->rigidbody = this;
    detail::ApplyBodyMode(*this, *state_, kDefaultGravity);
}

Rigidbody::~Rigidbody() {
    if (state_->world) state_->world->Disable(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation to catch NaN as well, for which mass > 0 is false. Infinity passes
    // that test and needs its own.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Debug::Log("PHYSICS: [" + name() + "] mass " + std::to_string(mass) + " is not above zero; kept " +
                   std::to_string(mass_));
        return;
    }
    mass_ = mass;
    Changed(false);
}

void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    Changed(false);
}

void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    // A held body's velocity is only the animation's; released, it starts at rest.
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    Changed(true);
}

void Rigidbody::Changed(bool kinematicChanged) {
    if (state_->world) state_->world->ModeChanged(*this, kinematicChanged);
    else detail::ApplyBodyMode(*this, *state_, kDefaultGravity);
}

Vector3 Rigidbody::velocity() const { return detail::FromBt(state_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (isKinematic_ || !Finite(velocity)) return;
    state_->body->setLinearVelocity(detail::ToBt(velocity));
    state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return detail::FromBt(state_->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (isKinematic_ || !Finite(velocity)) return;
    state_->body->setAngularVelocity(detail::ToBt(velocity));
    state_->body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    if (!Finite(force)) {
        Debug::Log("PHYSICS: [" + name() + "] ignored a force that is not a number");
        return;
    }
    btRigidBody& body = *state_->body;
    switch (mode) {
    // Bullet clears applied forces at the end of stepSimulation, which runs once per fixed step. A
    // force therefore acts during the next step only, even when a frame runs several.
    case ForceMode::Force: body.applyCentralForce(detail::ToBt(force)); break;
    // Bullet divides by the mass again, so it cancels out: 3 m/s² on a 2 kg body goes in as 6 N.
    case ForceMode::Acceleration: body.applyCentralForce(detail::ToBt(force * mass_)); break;
    // An impulse of 6 on a 2 kg body adds 3 m/s; VelocityChange with 6 adds the full 6 m/s.
    case ForceMode::Impulse: body.applyCentralImpulse(detail::ToBt(force)); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + detail::ToBt(force)); break;
    }
    body.activate(true);
}

// A kinematic body never counts as asleep, whatever Bullet's activation state says.
bool Rigidbody::IsSleeping() const { return !isKinematic_ && !state_->body->isActive(); }

void Rigidbody::WakeUp() {
    if (!isKinematic_) state_->body->activate(true);
}

void Rigidbody::OnEnable() { Engine::Current().Service<PhysicsWorld>().Enable(*this); }

void Rigidbody::OnDisable() {
    if (state_->world) state_->world->Disable(*this);
}

}  // namespace engine
