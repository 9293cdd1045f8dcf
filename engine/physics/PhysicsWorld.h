// The physics world of one engine (Engine::Service<PhysicsWorld>()): Bullet's dynamics world
// with its bodies, static colliders, triggers and joints.
//
// Each frame, in the Physics phase, it runs fixed steps of 1/60 s for the frame time
// accumulated so far (at most kMaxSubSteps; time beyond that is dropped, so a stall slows the
// simulation instead of piling up), then reports the trigger contacts that started.
// Before every step and every query it takes in the components enabled or changed since; moved
// transforms before every step and before the first query after a frame (see Physics.h).
#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterJoint;
namespace detail {
struct WorldState;
}

class PhysicsWorld {
public:
    static constexpr float kFixedTimeStep = 1.0f / 60.0f;
    static constexpr int kMaxSubSteps = 4;

    PhysicsWorld();   // for the current engine, whose Physics phase it joins
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);

    // [Frames] The Physics phase calls this with the frame's duration.
    void Advance(float seconds);
    long long stepCount() const;  // fixed steps simulated so far

    // [Queries]
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggers triggers);
    void SyncTransforms();

    // [Pairs] Two colliders that never touch (nor report trigger contacts), until asked again.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;

    // [Components] Enable adds at the next use of the world; Disable removes at once.
    void Enable(Collider& collider);
    void Disable(Collider& collider);
    void ShapeChanged(Collider& collider);
    void Enable(Rigidbody& body);
    void Disable(Rigidbody& body);
    void ModeChanged(Rigidbody& body, bool kinematicChanged);
    void Enable(CharacterJoint& joint);
    void Disable(CharacterJoint& joint);
    void SettingsChanged(CharacterJoint& joint);

    // What the world is made ready for: a query takes in moves once a frame; a step and an
    // explicit sync take them in every time. Before a step the bounds of objects that Bullet
    // updates in the step anyway are left to it.
    enum class PrepareFor { Query, Sync, Step };
    void Prepare(PrepareFor use);
    void Step();

    std::unique_ptr<detail::WorldState> state_;
};

}  // namespace engine
