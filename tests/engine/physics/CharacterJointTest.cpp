/*
 * Checks a joint that ties a lower body to an upper one, both while the bodies are kinematic and
 * after they are released to the simulation. The fixture builds the limb with both parts held;
 * each test then releases parts, pushes them or cuts a link, runs the engine and looks at the
 * positions. While the joint holds, its point must be at the same place as seen from either body.
 */
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using engine::testing::PhysicsFixture;

namespace {

// A two-part limb: an upper body and a lower one hanging from it by a joint at y = 4.5.
class CharacterJointTest : public PhysicsFixture {
protected:
    GameObject* upper = nullptr;
    GameObject* lower = nullptr;
    Rigidbody* upperBody = nullptr;
    Rigidbody* lowerBody = nullptr;

    void SetUp() override {
        upper = &Sphere("upper", {0, 5, 0}, 0.3f);
        upperBody = &upper->AddComponent<Rigidbody>();
        upperBody->SetIsKinematic(true);
        lower = &Sphere("lower", {0, 4, 0}, 0.3f, upper);
        // Sets the world position, so under its parent at y = 5 the lower part has the local
        // position (0, -1, 0).
        lower->transform().SetPosition({0, 4, 0});
        lowerBody = &lower->AddComponent<Rigidbody>();
        lowerBody->SetIsKinematic(true);
        auto& joint = lower->AddComponent<CharacterJoint>();
        joint.SetConnectedBody(upperBody);
        // Given in the space of the lower part: 4 + 0.5 = 4.5. Seen from the upper part the same
        // point is 5 - 0.5, the offset AnchorGap uses.
        joint.SetAnchor({0, 0.5f, 0});
    }

    // How far apart the joint's point is as seen from each body; zero while the joint holds.
    float AnchorGap() const {
        // Both points turn with their bodies, so a swinging limb still gives zero. Change these
        // offsets together with the positions and the anchor in SetUp.
        return Vector3::Distance(upper->transform().TransformPoint({0, -0.5f, 0}),
                                 lower->transform().TransformPoint({0, 0.5f, 0}));
    }
};

TEST_F(CharacterJointTest, HeldLimbFollowsItsAnimationWithoutTheJointPulling) {
    engine.Step();
    lower->transform().SetLocalPosition({0, -2, 0});  // the animation stretches the limb
    engine.RunFrames(10);
    // 5 - 2 = 3, compared exactly: the joint's points are now 1 apart, and even a small pull would
    // show.
    EXPECT_EQ(lower->transform().position(), Vector3(0, 3, 0));
}

TEST_F(CharacterJointTest, ReleasedLimbStaysJoinedWhileItFliesAndFalls) {
    engine.Step();
    upperBody->SetIsKinematic(false);
    upperBody->AddForce({10, 0, 0}, ForceMode::Impulse);
    lowerBody->SetIsKinematic(false);
    // Pushes against the impulse on the upper body, so the joint has to hold while the parts are
    // driven apart.
    lowerBody->AddForce({-4, 0, 3}, ForceMode::Impulse);
    engine.RunSeconds(1.0f);
    EXPECT_GT(upper->transform().position().x, 1.0f);
    EXPECT_LT(upper->transform().position().y, 1.0f);
    EXPECT_NEAR(AnchorGap(), 0.0f, 0.05);
}

TEST_F(CharacterJointTest, LimbReleasedUnderAHeldBodyHangsFromIt) {
    engine.Step();
    lowerBody->SetIsKinematic(false);
    lowerBody->AddForce({3, 0, 0}, ForceMode::Impulse);
    engine.RunSeconds(2.0f);
    // The swinging limb must not move the kinematic body at all, hence no tolerance.
    EXPECT_EQ(upper->transform().position(), Vector3(0, 5, 0));
    EXPECT_NEAR(AnchorGap(), 0.0f, 0.05);
}

TEST_F(CharacterJointTest, JointWithoutConnectedBodyHoldsToTheWorld) {
    lower->GetComponent<CharacterJoint>()->SetConnectedBody(nullptr);
    // Without this the limb would still hang from the upper part in the hierarchy, and the test
    // could not tell what holds it.
    lower->SetParent(nullptr);
    lowerBody->SetIsKinematic(false);
    engine.RunSeconds(1.0f);
    // The limb may swing about the fixed point (0, 4.5, 0), so its distance from that point is
    // checked and not its position.
    EXPECT_NEAR(Vector3::Distance(lower->transform().position(), {0, 4.5f, 0}), 0.5f, 0.05);
}

TEST_F(CharacterJointTest, DestroyedConnectedBodyLetsTheLimbFall) {
    // Leaves the joint as the only link to the upper part before that is destroyed.
    lower->SetParent(nullptr);
    lowerBody->SetIsKinematic(false);
    upperBody->SetIsKinematic(false);
    engine.RunSeconds(0.2f);
    GameObject::Destroy(upper);
    engine.RunSeconds(1.0f);
    // A joint that went on holding to a point in the world, as one without a connected body does,
    // would keep the limb far above this height.
    EXPECT_LT(lower->transform().position().y, 0.0f);
}

TEST_F(CharacterJointTest, LimbInsideItsTargetsCapsuleIsNotPushedOutWhenIgnored) {
    // Stands around the joint's point at y = 4.5, so both parts start inside it and each needs its
    // own ignored pair.
    GameObject& target = Capsule("target", {0, 4.5f, 0}, 1.0f, 3.0f);
    Physics::IgnoreCollision(*target.GetComponent<Collider>(), *lower->GetComponent<Collider>());
    Physics::IgnoreCollision(*target.GetComponent<Collider>(), *upper->GetComponent<Collider>());
    engine.Step();
    lowerBody->SetIsKinematic(false);
    engine.RunSeconds(1.0f);
    Vector3 p = lower->transform().position();
    // A push out of the capsule would show as a sideways shift, as nothing else here acts along x
    // or z.
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-3);
    EXPECT_NEAR(p.y, 4, 1e-2);  // hangs straight down from the held upper body
}

}  // namespace
