// The moved check looks only at colliders on the chain of a transform that changed. The faults
// it guards against: a collider left behind when something above it moves (a parent, a new
// parent after a reparenting), one dragged along by a parent it has left, and a second world
// (a nested engine) that gets no change log and must still see every move. Before a step the
// bounds of objects the step updates itself are left to it: one it does not update (a static
// collider, a body that sleeps) must still be found where it went.
#include <functional>
#include <memory>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

class MovedCheckTest : public PhysicsFixture {};

TEST_F(MovedCheckTest, StaticColliderFollowsWhateverMovesAboveIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject& box, GameObject& oldParent, GameObject& newParent)> change;
        float expectedX;  // where the box stands afterwards
    };
    // The box starts at x = 0 under oldParent (at the origin); newParent stands at x = 20.
    const Case cases[] = {
        {"its grandparent moves", [](GameObject&, GameObject& p, GameObject&) {
             p.parent()->transform().SetPosition({4, 0, 0});
         }, 4},
        {"its parent turns half round about z", [](GameObject& box, GameObject& p, GameObject&) {
             box.transform().SetLocalPosition({3, 0, 10});
             engine::Engine::Current().Step();
             p.transform().SetRotation(Quaternion::Euler(0, 0, 180));
         }, -3},
        {"it moves to a new parent, which then moves", [](GameObject& box, GameObject&, GameObject& n) {
             box.SetParent(&n, true);
             engine::Engine::Current().Step();
             n.transform().SetPosition({26, 0, 0});
         }, 6},
        {"the parent it left moves", [](GameObject& box, GameObject& p, GameObject& n) {
             box.SetParent(&n, true);
             engine::Engine::Current().Step();
             p.transform().SetPosition({-8, 0, 0});
         }, 0},
    };
    for (const Case& c : cases) {
        Engine fresh;
        GameObject& root = GameObject::Create("root");
        GameObject& oldParent = GameObject::Create("oldParent", &root);
        GameObject& newParent = GameObject::Create("newParent");
        newParent.transform().SetPosition({20, 0, 0});
        GameObject& box = Box("box", {0, 0, 10}, Vector3::one(), &oldParent);
        for (int i = 0; i < 40; ++i) Box("still", {-50.0f - i * 2, 0, 10});  // never move
        fresh.Step();
        c.change(box, oldParent, newParent);
        fresh.Step();
        EXPECT_EQ(HitObject({c.expectedX, 0, 0}, {0, 0, 1}), &box) << c.what;
        EXPECT_NEAR(box.transform().position().x, c.expectedX, 1e-3) << c.what;
    }
}

TEST_F(MovedCheckTest, WhatMovedBeforeAStepIsFoundOnlyAtItsNewPlaceAfterIt) {
    enum class Moves { Itself, ItsHolder };
    struct Case {
        const char* what;
        std::function<void(GameObject& box)> make;
        Moves moves;
    };
    auto holder = [](GameObject& box, bool kinematic) {
        GameObject& h = GameObject::Create("holder");
        auto& body = h.AddComponent<Rigidbody>();
        body.SetIsKinematic(kinematic);
        body.SetUseGravity(false);
        box.SetParent(&h, true);
    };
    const Case cases[] = {
        {"a static collider", [](GameObject&) {}, Moves::Itself},
        {"a trigger", [](GameObject& box) { box.GetComponent<BoxCollider>()->SetIsTrigger(true); }, Moves::Itself},
        {"a kinematic body", [](GameObject& box) { box.AddComponent<Rigidbody>().SetIsKinematic(true); }, Moves::Itself},
        {"a dynamic body at rest", [](GameObject& box) { box.AddComponent<Rigidbody>().SetUseGravity(false); },
         Moves::Itself},
        {"a kinematic body's collider on a child", [&](GameObject& box) { holder(box, true); }, Moves::ItsHolder},
        // The body itself stays where it is, asleep: only its shape changes.
        {"a resting dynamic body's collider on a child, moved against it",
         [&](GameObject& box) { holder(box, false); }, Moves::Itself},
    };
    for (const Case& c : cases) {
        Engine fresh;
        GameObject& box = Box("box", {0, 0, 10});
        c.make(box);
        fresh.RunFrames(200);  // long enough for a body at rest to fall asleep
        GameObject& moving = c.moves == Moves::ItsHolder ? *box.parent() : box;
        moving.transform().SetPosition(moving.transform().position() + Vector3{30, 0, 0});
        fresh.Step();
        EXPECT_EQ(HitObject({30, 0, 0}, {0, 0, 1}, Physics::kInfinity, QueryTriggers::Collide), &box) << c.what;
        EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, QueryTriggers::Collide), nullptr) << c.what;
    }
}

TEST_F(MovedCheckTest, AWorldOfANestedEngineAndTheOuterOneAfterItBothSeeMoves) {
    GameObject& outerBox = Box("outer", {0, 0, 10});
    engine.Step();
    {
        Engine nested;  // its world cannot have the change log the outer world holds
        GameObject& box = Box("inner", {0, 0, 10});
        nested.Step();
        box.transform().SetPosition({7, 0, 10});
        nested.Step();
        EXPECT_EQ(HitObject({7, 0, 0}, {0, 0, 1}), &box);
    }
    outerBox.transform().SetPosition({-7, 0, 10});
    engine.Step();
    EXPECT_EQ(HitObject({-7, 0, 0}, {0, 0, 1}), &outerBox);
}

TEST_F(MovedCheckTest, ADestroyedParentsSuccessorMovingIsHarmless) {
    // A parent destroyed leaves its address as a stale key; whatever is made there next and
    // moves must neither crash nor move the collider that left it.
    GameObject& parent = GameObject::Create("parent");
    GameObject& box = Box("box", {0, 0, 10}, Vector3::one(), &parent);
    engine.Step();
    box.SetParent(nullptr, true);
    GameObject::Destroy(&parent);
    engine.Step();
    for (int i = 0; i < 8; ++i) GameObject::Create("newcomer").transform().SetPosition({9, 9, 9});
    engine.Step();
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), &box);
}

}  // namespace
}  // namespace engine::testing
