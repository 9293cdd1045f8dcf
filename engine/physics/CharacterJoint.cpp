/*
 * Keeps a joint's settings and enters the joint into the engine's PhysicsWorld while it is
 * enabled. The setters store their value first and then tell the world, if the joint has one;
 * otherwise the value just stays in its field.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

CharacterJoint::CharacterJoint() : state_(std::make_unique<detail::JointState>()) { state_->joint = this; }

CharacterJoint::~CharacterJoint() {
    // Covers a joint that is destroyed while its state still points to a world.
    if (state_->world) state_->world->Disable(*this);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // Remembered apart from the handle, whose null alone could not tell a destroyed body from a
    // tie to the world.
    connectedToBody_ = body != nullptr;
    SettingsChanged();
}

void CharacterJoint::SetAnchor(Vector3 anchor) {
    anchor_ = anchor;
    SettingsChanged();
}

void CharacterJoint::SetAxis(Vector3 axis) {
    axis_ = axis;
    SettingsChanged();
}

void CharacterJoint::SetSwingLimit(float degrees) {
    swingLimit_ = degrees;
    SettingsChanged();
}

void CharacterJoint::SetTwistLimit(float degrees) {
    twistLimit_ = degrees;
    SettingsChanged();
}

void CharacterJoint::SettingsChanged() {
    if (state_->world) state_->world->SettingsChanged(*this);
}

void CharacterJoint::OnEnable() { Engine::Current().Service<PhysicsWorld>().Enable(*this); }

void CharacterJoint::OnDisable() {
    if (state_->world) state_->world->Disable(*this);
}

}  // namespace engine
