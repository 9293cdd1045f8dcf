// A fresh engine per test and small builders for objects with colliders.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

// GoogleTest builds a new fixture object for each test, so the engine member is constructed before
// a test body runs and destroyed after it. The builders are static and are handed no engine.
class PhysicsFixture : public ::testing::Test {
protected:
    Engine engine;

    static GameObject& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(),
                           GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        // This is a world position, set once the object is under its parent: a child built at z =
        // 10 below a parent scaled by 2 still sits at z = 10. The size or radius, in contrast, is
        // scaled with the parent.
        go.transform().SetPosition(position);
        go.AddComponent<BoxCollider>().SetSize(size);
        return go;
    }

    static GameObject& Sphere(const std::string& name, Vector3 position, float radius = 0.5f,
                              GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        go.transform().SetPosition(position);
        go.AddComponent<SphereCollider>().SetRadius(radius);
        return go;
    }

    static GameObject& Capsule(const std::string& name, Vector3 position, float radius, float height) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        auto& c = go.AddComponent<CapsuleCollider>();
        c.SetRadius(radius);
        // Height counts both caps: radius 0.5 and height 3 reach 1.5 above the centre.
        c.SetHeight(height);
        return go;
    }

    // The object hit by a ray from origin along direction, or nullptr.
    static GameObject* HitObject(Vector3 origin, Vector3 direction, float maxDistance = Physics::kInfinity,
                                 QueryTriggers triggers = QueryTriggers::Ignore) {
        RaycastHit hit;
        // The hit is read only after a successful cast, so a miss does not touch its collider.
        if (!Physics::Raycast(Ray{origin, direction}, hit, maxDistance, triggers)) return nullptr;
        return &hit.collider->gameObject();
    }
};

}  // namespace engine::testing
