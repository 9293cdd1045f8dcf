// Base of the collider components. A collider puts a shape into the physics world while its
// component is enabled and its object active.
//
// Ownership: a collider belongs to the nearest enabled Rigidbody on its own object or a parent,
// and moves with it (non-trigger colliders of one body form one compound body). Without a
// Rigidbody it is static and follows its transform. Moves and changes of parent are picked up
// before the next step and the first query after a frame (see Physics.h). Colliders of one
// Rigidbody never touch each other. Triggers always stay objects of their own, riding along.
//
// Scale: the transform's lossyScale scales the shape; spheres and capsules stay round by taking
// the largest of the relevant axes.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct WorldState;
struct ColliderState;
}

// What a collider asks the world to build, in the collider's own unscaled units.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 size;       // box: full edge lengths
    float radius = 0;   // sphere, capsule
    float height = 0;   // capsule: total height along y, caps included
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // [Shape placement]
    Vector3 center() const { return center_; }     // in the object's local space
    void SetCenter(Vector3 center);

    // [Contacts] A trigger blocks nothing; its contacts are reported as OnTriggerEnter.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The enabled Rigidbody this collider belongs to, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    void ShapeChanged();  // a size changed: the world rebuilds the shape before its next use

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;

    Vector3 center_;
    bool isTrigger_ = false;
    std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace engine
