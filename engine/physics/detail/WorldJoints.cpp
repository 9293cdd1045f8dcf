#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::detail {

void WorldState::RemoveConstraint(JointState& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.bodyA = j.bodyB = nullptr;
}

void WorldState::UpdateJoints() {
    if (!jointsDirty) return;
    jointsDirty = false;
    auto inWorld = [&](const Rigidbody* body) {
        return body && body->state_->world == owner && body->state_->inWorld;
    };
    for (JointState* j : joints) {
        CharacterJoint& joint = *j->joint;
        Rigidbody* a = joint.GetComponent<Rigidbody>();
        Rigidbody* b = joint.connectedBody();
        bool lostBody = joint.connectedToBody_ && !b;  // destroyed: the limb must not hang in the air
        bool ready = inWorld(a) && !lostBody && a != b && (!b || inWorld(b));
        // Held bodies follow their transforms; a joint between two of them would only fight that.
        bool acts = ready && (!a->isKinematic() || (b && !b->isKinematic()));
        if (j->constraint && (!acts || j->bodyA != a || j->bodyB != b)) RemoveConstraint(*j);
        if (!acts || j->constraint) continue;

        // The rest pose: both bodies where they are now, the twist axis along the joint's axis.
        Transform& t = joint.transform();
        Vector3 axis = t.TransformDirection(joint.axis()).Normalized();
        if (axis.SqrMagnitude() == 0) axis = t.right();
        btTransform frame(shortestArcQuat(btVector3(1, 0, 0), ToBt(axis)), ToBt(t.TransformPoint(joint.anchor())));
        btRigidBody& bodyA = *a->state_->body;
        btRigidBody& bodyB = b ? *b->state_->body : btTypedConstraint::getFixedBody();
        auto cone = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, bodyA.getWorldTransform().inverse() * frame,
                                                            bodyB.getWorldTransform().inverse() * frame);
        cone->setLimit(joint.swingLimit() * kDeg2Rad, joint.swingLimit() * kDeg2Rad, joint.twistLimit() * kDeg2Rad);
        world.addConstraint(cone.get(), true);
        j->constraint = std::move(cone);
        j->bodyA = a;
        j->bodyB = b;
    }
}

}  // namespace engine::detail
