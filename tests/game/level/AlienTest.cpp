// A target hit: its looks, its ragdoll, the delayed hiding, and that it counts only once.
#include <gtest/gtest.h>

#include "Content/Level/AlienBuilder.h"
#include "Scripts/ItemObject/Alien.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;
using game::level::AlienBuilder;

namespace {

class AlienTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& holder = GameObject::Create("Target-UFO");
    GameObject& target = AlienBuilder::Build(holder, "Alien 0", {"purple", "wave", 1}, 0);
    Alien& alien = *target.GetComponent<Alien>();

    void SetUp() override {
        GameObject& ground = GameObject::Create("ground");
        auto& floor = ground.AddComponent<BoxCollider>();
        floor.SetSize({50, 1, 50});
        floor.SetCenter({0, -0.5f, 0});
        engine.Step();  // the target starts
    }
};

TEST_F(AlienTest, LivingTargetIsTaggedAnimatedAndHeldStill) {
    EXPECT_TRUE(target.CompareTag("Target-UFO"));
    ASSERT_TRUE(alien.animator);
    EXPECT_TRUE(alien.animator->enabled());
    EXPECT_EQ(alien.rigidbodies.size(), 6u);  // head, torso, two arms, two legs
    for (auto& body : alien.rigidbodies) EXPECT_TRUE(body->isKinematic());
    engine.RunFrames(120);
    // Held by the animation: nothing has fallen.
    EXPECT_NEAR(target.transform().Find("Rig/Head")->position().y, 1.1f, 0.1f);
    // The body's capsule is what a shot meets, not a limb inside it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 1.4f, -20}, Vector3::forward()}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &target);
}

TEST_F(AlienTest, HitSwapsTheSkinThrowsEveryPartAlongTheShotAndHidesExactlyThreeSecondsLater) {
    const auto skin = alien.skinnedMeshRenderer->materials.front();
    ASSERT_TRUE(alien.HitXiaoG({0, 0, 4}));  // not unit length: the impulse is still 10
    EXPECT_TRUE(alien.IsDown());
    EXPECT_FALSE(alien.animator->enabled());
    EXPECT_EQ(alien.skinnedMeshRenderer->materials.front(), alien.newMaterial);
    for (MeshRenderer* part : target.GetComponentsInChildren<MeshRenderer>(true))
        EXPECT_NE(part->materials.front(), skin) << part->gameObject().name() << " kept the living skin";
    for (auto& body : alien.rigidbodies) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_NEAR(body->velocity().z, Alien::kImpulse / body->mass(), 0.05f) << body->gameObject().name();
        EXPECT_NEAR(body->velocity().x, 0, 0.05f);
    }
    const Vector3 headBefore = target.transform().Find("Rig/Head")->position();
    for (int frame = 1; frame < 180; ++frame) {
        engine.Step();
        ASSERT_TRUE(target.activeSelf()) << "hidden after " << frame << " frames";
    }
    EXPECT_GT((target.transform().Find("Rig/Head")->position() - headBefore).Magnitude(), 0.5f);  // it fell visibly
    engine.Step();  // 180 frames: 3 s
    EXPECT_FALSE(target.activeSelf());
}

TEST_F(AlienTest, SecondHitOnADownTargetDoesNothingAndSaysSo) {
    ASSERT_TRUE(alien.HitXiaoG({1, 0, 0}));
    engine.RunFrames(30);
    const Vector3 v = alien.rigidbodies.front()->velocity();
    EXPECT_FALSE(alien.HitXiaoG({0, 0, 1}));
    EXPECT_EQ(alien.rigidbodies.front()->velocity(), v);  // no second impulse
    engine.RunFrames(150);
    EXPECT_FALSE(target.activeSelf());  // still hidden 3 s after the first hit, not the second
}

TEST_F(AlienTest, ZeroDirectionHitStillDownsTheTargetWithoutAnImpulse) {
    ASSERT_TRUE(alien.HitXiaoG({0, 0, 0}));
    for (auto& body : alien.rigidbodies) EXPECT_LT(body->velocity().Magnitude(), 1e-3f);
}

}  // namespace
