// A body moved by the simulation. Dynamic bodies fall, collide and write their placement back to
// their transform after each step (the world placement is kept whatever the parent does).
// Kinematic bodies are moved only by their transform and push dynamic bodies out of the way.
//
// The body's origin is its object's position; the colliders on its object and on children
// without a Rigidbody of their own make up its shape (see Collider.h).
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct WorldState;
struct BodyState;
}

enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // metres per second squared, over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // [Settings]
    float mass() const { return mass_; }          // kilograms, above zero
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);                 // a body made dynamic starts at rest

    // [Motion] Kinematic bodies ignore forces and velocity changes.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;              // radians per second
    void SetAngularVelocity(Vector3 velocity);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;
    friend class CharacterJoint;
    friend class Collider;

    void Changed(bool kinematicChanged);

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace engine
