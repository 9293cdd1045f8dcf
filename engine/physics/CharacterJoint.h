// A ball-and-socket joint with limits, as ragdoll limbs use: it ties this object's Rigidbody to
// connectedBody (or to a fixed point in the world when there is none) at the anchor.
// The joint takes its rest pose from the placement of both bodies when it first acts, and it
// acts only while at least one of the two bodies is dynamic: a ragdoll held kinematic follows
// its animation, made dynamic it hangs together.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct WorldState;
struct JointState;
}

class CharacterJoint final : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    // Null ties the joint to the world. A joint whose connected body is destroyed stops acting.
    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);

    // In this object's local space, unscaled.
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 anchor);
    Vector3 axis() const { return axis_; }       // the twist axis
    void SetAxis(Vector3 axis);

    // Degrees: how far the limb may swing away from the axis, and twist about it, each way.
    float swingLimit() const { return swingLimit_; }
    void SetSwingLimit(float degrees);
    float twistLimit() const { return twistLimit_; }
    void SetTwistLimit(float degrees);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;

    void SettingsChanged();

    Handle<Rigidbody> connectedBody_;
    bool connectedToBody_ = false;  // false: tied to the world
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right();
    float swingLimit_ = 45.0f;
    float twistLimit_ = 20.0f;
    std::unique_ptr<detail::JointState> state_;
};

}  // namespace engine
