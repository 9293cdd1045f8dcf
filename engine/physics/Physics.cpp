/*
 * Forwards static calls to the PhysicsWorld service of whichever engine is current at that moment.
 * Nothing is cached here, so the calls need a current engine and follow a switch to another one.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsWorld& World() { return Engine::Current().Service<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggers triggers) {
    return World().Raycast(ray, hit, maxDistance, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, QueryTriggers triggers) {
    // The world's query needs a place to write its hit; this caller gets only the yes or no.
    RaycastHit ignored;
    return World().Raycast(ray, ignored, maxDistance, triggers);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { World().IgnoreCollision(a, b, ignore); }

Vector3 Physics::gravity() { return World().gravity(); }

void Physics::SetGravity(Vector3 gravity) { World().SetGravity(gravity); }

void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
