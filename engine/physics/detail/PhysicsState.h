// Internal: what each physics component keeps in the Bullet world, and how a Bullet object is
// traced back to its component. Only engine/physics includes this.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Collider;
class Rigidbody;
class CharacterJoint;
class PhysicsWorld;
}  // namespace engine

namespace engine::detail {

// btCollisionObject::getUserIndex() tells which state its user pointer leads to.
enum ObjectKind : int { kNoOwner = -1, kColliderObject = 1, kBodyObject = 2 };

struct BodyState;

// The local placement of one object on the way from a collider up to the top of its hierarchy.
struct PoseLink {
    const GameObject* object;
    std::uint64_t version;  // of its Transform when last seen
};

// What the moved check saw last: the chain's highest version, and each link of it.
struct SeenChain {
    std::uint64_t version = ~std::uint64_t{0};
    std::vector<PoseLink> links;
};

// The cheap moved check: compares the transform versions up the chain with the ones seen last
// time (no matrix is built, no placement copied) and records the new ones. True when anything
// differs; `reparented` tells whether the chain of parents itself changed. An unchanged chain
// costs one walk up the parents.
bool RefreshChain(const GameObject& go, SeenChain& seen, bool& reparented);

struct ColliderState {
    enum class Placement { None, Standalone, Compound };

    // Read for every collider on every step, so kept together at the front.
    Placement placement = Placement::None;
    const GameObject* owner = nullptr;   // the collider's object, once enabled
    SeenChain seenChain;                 // for the moved check
    std::uint64_t checkedAt = 0;         // the sync that last looked at it

    Collider* collider = nullptr;
    PhysicsWorld* world = nullptr;  // set while the collider is enabled
    std::uint64_t id = 0;           // stable key of trigger contacts
    bool queued = false;            // waits in the world's list of colliders to place
    bool shapeDirty = true;

    // As placed in the world:
    bool trigger = false;
    bool inStatics = false;         // standalone in the world of static colliders
    Rigidbody* body = nullptr;      // the compound's owner, or the body a trigger rides on
    std::unique_ptr<btCollisionShape> shape;   // user pointer: this state
    std::unique_ptr<btCollisionObject> object; // when standalone
    Vector3 scale;                  // lossyScale the shape was built for
    Vector3 localPosition;          // when a compound member: placement in the body's frame
    Quaternion localRotation;
    std::vector<std::uint64_t> ignored;  // ids of colliders it never touches
    size_t slot = 0;                // index in the world's list of enabled colliders
    std::vector<const GameObject*> watchedVia;  // objects whose moves bring it to the moved check
};

struct BodyState {
    BodyState();
    ~BodyState();

    Rigidbody* rigidbody = nullptr;
    PhysicsWorld* world = nullptr;  // set while the Rigidbody is enabled
    bool inWorld = false;
    bool queued = false;            // compound or membership to rebuild before the next use
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> members;  // compound children, in child order
    std::vector<ColliderState*> riders;   // triggers that move with the body
    Vector3 writtenPosition;        // placement last taken from or given to the transform
    Quaternion writtenRotation;
    size_t slot = 0;
};

struct JointState {
    CharacterJoint* joint = nullptr;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* bodyA = nullptr;     // as built
    Rigidbody* bodyB = nullptr;
    size_t slot = 0;
};

// The collider a Bullet object (and, for a compound, its child) stands for.
ColliderState* ColliderOf(const btCollisionObject* object, int childIndex);

}  // namespace engine::detail
