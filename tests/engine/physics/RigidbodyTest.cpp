/*
 * Runs bodies through fixed physics steps and checks where they end up, how fast they move and
 * which colliders belong to them. Kinematic bodies take their pose from the transform and their
 * velocity from its last move, while dynamic ones are moved by gravity and forces and write the
 * result back to the transform. The expected numbers rest on 60 steps a second. Rays serve as a
 * second witness that the colliders are where the transforms say.
 */
#include "engine/core/Debug.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using engine::testing::PhysicsFixture;

namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    // The kinematic flag is set before any step has run, so a body meant to be held does not fall
    // first.
    Rigidbody& Body(GameObject& go, float mass = 1.0f, bool kinematic = false) {
        auto& body = go.AddComponent<Rigidbody>();
        body.SetMass(mass);
        body.SetIsKinematic(kinematic);
        return body;
    }
};

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndDoesNotFall) {
    GameObject& go = Sphere("held", {0, 5, 0});
    Body(go, 1.0f, true);
    engine.RunSeconds(1.0f);
    // Compared exactly: sixty steps must not let the held transform drift even by rounding.
    EXPECT_EQ(go.transform().position(), Vector3(0, 5, 0));

    go.transform().SetPosition({3, 5, 0});
    engine.Step();
    EXPECT_EQ(go.transform().position(), Vector3(3, 5, 0));
    EXPECT_NE(HitObject({3, 5, -10}, {0, 0, 1}), nullptr);
    // The old place must be empty, as the sphere of radius 0.5 is now 3 units away.
    EXPECT_EQ(HitObject({0, 5, -10}, {0, 0, 1}), nullptr);
}

TEST_F(RigidbodyTest, KinematicVelocityIsTheMoveOfTheLastStep) {
    // A held body pushes what it meets with the velocity of its animation: each step's move,
    // and nothing once it stands, however long it stood or moved before.
    struct Frame {
        const char* what;
        float moveX, turnY;  // metres, degrees during the step
        float velocityX, angularY;  // m/s, rad/s after it
    };
    // A step lasts 1/60 s, so half a metre in one step is 0.5 * 60 = 30 m/s, and 6 degrees are
    // 0.105 rad, or about 6.28 rad/s. Each standing row after a move expects zero, which catches a
    // velocity left over from the step before.
    const Frame frames[] = {
        {"standing", 0, 0, 0, 0},
        {"standing on", 0, 0, 0, 0},
        {"moved half a metre", 0.5f, 0, 30, 0},
        {"standing again", 0, 0, 0, 0},
        {"standing on again", 0, 0, 0, 0},
        {"turned 6 degrees", 0, 6, 0, 6 * kDeg2Rad * 60},
        {"standing after the turn", 0, 0, 0, 0},
        {"moved back a metre", -1, 0, -60, 0},
        {"moved back a metre more", -1, 0, -60, 0},
        {"standing at last", 0, 0, 0, 0},
    };
    GameObject& go = Sphere("held", {0, 5, 0});
    auto& body = Body(go, 1.0f, true);
    // This step gives the body a settled pose, so the first row measures from there and not from
    // its creation.
    engine.Step();
    for (const Frame& f : frames) {
        go.transform().SetPosition(go.transform().position() + Vector3(f.moveX, 0, 0));
        if (f.turnY != 0) go.transform().Rotate({0, f.turnY, 0});
        engine.Step();
        EXPECT_NEAR(body.velocity().x, f.velocityX, 1e-2) << f.what;
        EXPECT_NEAR(body.angularVelocity().y, f.angularY, 1e-2) << f.what;
    }

    // Released, it falls; held again where it is, it stands with no velocity at all.
    body.SetIsKinematic(false);
    engine.RunSeconds(0.5f);
    // Half a second of falling gives about -4.9 m/s. Without this check the zero expected below
    // could pass on a body that had not moved.
    ASSERT_LT(body.velocity().y, -1);
    body.SetIsKinematic(true);
    for (int i = 0; i < 3; ++i) {
        engine.Step();
        EXPECT_NEAR(body.velocity().y, 0, 1e-4) << "step " << i;
    }
}

TEST_F(RigidbodyTest, BodySwitchedToDynamicFallsUnderGravity) {
    GameObject& go = Sphere("released", {0, 10, 0});
    auto& body = Body(go, 1.0f, true);
    // The time spent held must not build up speed, otherwise the fall measured below would start
    // too fast.
    engine.RunSeconds(0.5f);
    body.SetIsKinematic(false);
    engine.RunSeconds(1.0f);
    // Semi-implicit Euler at 60 Hz over 60 steps: 9.81 * (60 * 61 / 2) / 3600.
    EXPECT_NEAR(go.transform().position().y, 10 - 9.81f * 61 / 120, 0.02);
    // Sixty steps of 9.81 / 60 add up to 9.81 m/s.
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.02);
}

TEST_F(RigidbodyTest, WithoutGravityADynamicBodyStaysPut) {
    GameObject& go = Sphere("floating", {0, 10, 0});
    // Gravity is on unless switched off, as the falling bodies in the other tests show.
    Body(go).SetUseGravity(false);
    engine.RunSeconds(1.0f);
    EXPECT_NEAR(go.transform().position().y, 10, 1e-4);
}

// A push of 10 along x and the velocity it must leave after one step.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    float expectedVelocity;
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
    // Impulse divides by the mass, so 10 on 2 kg gives 5. Force also multiplies by the step time,
    // 10 / 2 / 60 = 0.083, while acceleration leaves out the mass, 10 / 60 = 0.167. Velocity
    // change adds the 10 as it is.
    const ForceCase cases[] = {
        {"impulse 10 on 1 kg", ForceMode::Impulse, 1, 10},
        {"impulse 10 on 2 kg", ForceMode::Impulse, 2, 5},
        {"velocity change ignores mass", ForceMode::VelocityChange, 4, 10},
        {"force over one step", ForceMode::Force, 2, 10.0f / 2 / 60},
        {"acceleration over one step", ForceMode::Acceleration, 2, 10.0f / 60},
    };
    for (const auto& c : cases) {
        GameObject& go = Sphere(c.name, {0, 0, 0});
        auto& body = Body(go, c.mass);
        body.SetUseGravity(false);
        body.AddForce({10, 0, 0}, c.mode);
        engine.Step();
        EXPECT_NEAR(body.velocity().x, c.expectedVelocity, 1e-4) << c.name;
        GameObject::Destroy(&go);
        // The destroyed sphere goes during this step. Without it the next one, built at the same
        // place, would overlap it and could be pushed by it.
        engine.Step();
    }
}

TEST_F(RigidbodyTest, ReleasedRagdollBodyTakesTheImpulseAndFlies) {
    GameObject& go = Sphere("limb", {0, 0, 0});
    auto& body = Body(go, 1.0f, true);
    engine.Step();
    body.AddForce({10, 0, 0}, ForceMode::Impulse);  // held bodies ignore it
    EXPECT_EQ(body.velocity(), Vector3::zero());
    body.SetIsKinematic(false);
    body.AddForce({10, 0, 0}, ForceMode::Impulse);
    // An impulse shows in the velocity right away, before any step.
    EXPECT_NEAR(body.velocity().x, 10, 1e-4);
    engine.RunSeconds(0.5f);
    // 10 m/s for half a second covers 5 m. Gravity also acts, but only along y.
    EXPECT_NEAR(go.transform().position().x, 5, 0.02);
}

TEST_F(RigidbodyTest, DynamicBodyLandsOnAStaticFloor) {
    // Centred at -0.5 with height 1, the floor has its top at y = 0, so a ball of radius 0.5 rests
    // with its centre at 0.5. The drop of 2.5 m takes about 0.7 s, which leaves over two seconds
    // to settle.
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ball = Sphere("ball", {0, 3, 0}, 0.5f);
    Body(ball);
    engine.RunSeconds(3.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05);
}

TEST_F(RigidbodyTest, DynamicChildKeepsItsWorldPlacementUnderATurnedParent) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& child = Sphere("child", {0, 5, 0}, 0.5f, &parent);
    child.transform().SetPosition({10, 5, 0});
    auto& body = Body(child);
    body.SetUseGravity(false);
    // The parent is turned by 90 degrees, so a result written back in the parent's axes would show
    // up as a move along x. Only z may change, by 2 m in one second.
    body.SetVelocity({0, 0, 2});  // world +z
    engine.RunSeconds(1.0f);
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_NEAR(p.y, 5, 1e-3);
    EXPECT_NEAR(p.z, 2, 1e-2);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
    GameObject& go = Sphere("ball", {0, 0, 0});
    auto& body = Body(go);
    body.SetUseGravity(false);
    engine.Step();
    go.transform().SetPosition({0, 0, 20});
    engine.Step();
    EXPECT_NEAR(go.transform().position().z, 20, 1e-3);
    // The ray starts at z = 10, past the old place, so only a collider that moved to z = 20 can be
    // hit.
    EXPECT_NE(HitObject({0, 0, 10}, {0, 0, 1}), nullptr);
}

TEST_F(RigidbodyTest, CollidersOfOneBodyMoveAsOne) {
    GameObject& root = Sphere("root", {0, 10, 0});
    Box("arm", {2, 10, 0}, Vector3::one(), &root);
    Body(root);
    engine.RunSeconds(0.5f);
    float y = root.transform().position().y;
    // Thirty steps drop it by 9.81 * 465 / 3600 = 1.27 m, to about 8.73.
    EXPECT_LT(y, 9.0f);
    // The child has no body of its own: it is carried, and rays find it where it was carried.
    EXPECT_NEAR(root.FindChild("arm")->transform().position().y, y, 1e-3);
    // At x = 2 the ray passes beside the root's sphere of radius 0.5, so the arm must be what it
    // meets.
    EXPECT_NE(HitObject({2, y, -10}, {0, 0, 1}), nullptr);
}

TEST_F(RigidbodyTest, ColliderMovedUnderABodyBelongsToItAndLeavesWithIt) {
    GameObject& carrier = GameObject::Create("carrier");
    auto& body = Body(carrier, 1.0f, true);
    GameObject& crate = Box("crate", {0, 0, 10});
    engine.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    // The crate is still outside the carrier's hierarchy, so its collider counts as static.
    EXPECT_EQ(hit.rigidbody, nullptr);

    // The carrier stands at the origin, so the crate stays at z = 10 and the same ray can show the
    // change of owner.
    crate.SetParent(&carrier);
    engine.Step();
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.rigidbody, &body);
    carrier.transform().SetPosition({5, 0, 0});
    engine.Step();
    EXPECT_EQ(HitObject({5, 0, 0}, {0, 0, 1}), &crate);

    // Detaching keeps the crate at (5, 0, 10), where the next ray looks for it.
    crate.SetParent(nullptr);
    engine.Step();
    ASSERT_TRUE(Physics::Raycast(Ray{{5, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesItsCollidersStatic) {
    GameObject& go = Sphere("ball", {0, 10, 0});
    auto& body = Body(go);
    engine.RunSeconds(0.5f);
    body.SetEnabled(false);
    float y = go.transform().position().y;
    engine.RunSeconds(0.5f);
    // The height is read after the switch and compared exactly, since a body that is off must not
    // move at all.
    EXPECT_EQ(go.transform().position().y, y);
    EXPECT_NE(HitObject({0, y, -10}, {0, 0, 1}), nullptr);
}

TEST_F(RigidbodyTest, NonPositiveMassIsRefusedWithALogLine) {
    ScopedLogCapture log;
    GameObject& go = Sphere("ball", {0, 0, 0});
    auto& body = Body(go, 2.0f);
    body.SetMass(0);
    body.SetMass(-1);
    EXPECT_EQ(body.mass(), 2.0f);
    // One line for each refused value, 0 and -1. The valid 2 set by the helper logs nothing under
    // this text.
    EXPECT_EQ(log->Count("PHYSICS: [ball] mass"), 2);
    body.SetUseGravity(false);
    body.AddForce({10, 0, 0}, ForceMode::Impulse);
    // 10 / 2 = 5 shows that the refused values did not reach the simulation either, not just the
    // getter.
    EXPECT_NEAR(body.velocity().x, 5, 1e-4);
}

TEST_F(RigidbodyTest, FixedStepsFollowTheFrameTimeWithinALimit) {
    auto& world = engine.Service<PhysicsWorld>();
    long long before = world.stepCount();
    engine.RunFrames(60);
    EXPECT_EQ(world.stepCount() - before, 60);
    before = world.stepCount();
    // Two frames of 1/120 s make one fixed step of 1/60 s, so time too short for a step has to be
    // carried over to the next frame.
    engine.StepDelta(1.0 / 120);
    engine.StepDelta(1.0 / 120);
    EXPECT_EQ(world.stepCount() - before, 1);
    before = world.stepCount();
    // One second would call for 60 steps. The cap bounds the work of a single frame.
    engine.StepDelta(1.0);  // a stall: caught up only partly
    EXPECT_EQ(world.stepCount() - before, PhysicsWorld::kMaxSubSteps);
}

}  // namespace
