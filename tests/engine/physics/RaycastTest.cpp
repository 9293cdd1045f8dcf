/*
 * Casts rays into small scenes and compares the object hit, the distance, the point and the normal
 * with values worked out from the shapes' dimensions. Most tests place colliders along the z axis,
 * so the nearest surface decides the answer and a wrong choice shows up as another object. Several
 * change the scene between two casts, by activation, size, parent or transform, to pin down when a
 * query must see the change. Some changes are queried at once and others after an engine step, so
 * the place of each step matters.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using engine::testing::PhysicsFixture;

namespace {

class RaycastTest : public PhysicsFixture {};

TEST_F(RaycastTest, ReportsTheClosestOfSeveralCollidersWithPointNormalAndDistance) {
    // The farther box is created before the sphere and the box behind the origin after it, so
    // neither first nor last created is the right answer. The sphere's near side is at 10 - 1 = 9.
    Box("far", {0, 0, 20});
    GameObject& near = Sphere("near", {0, 0, 10}, 1.0f);
    Box("behind", {0, 0, -10});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &near);
    EXPECT_EQ(hit.collider, near.GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3);
}

// One ray and the distance at which it must meet the only shape in its path.
struct ShapeCase {
    const char* name;
    Vector3 origin, direction;
    float expectedDistance;
};

TEST_F(RaycastTest, EachShapeIsHitAtItsSurface) {
    Box("box", {0, 0, 10}, {2, 4, 6});            // front face at z = 7
    Sphere("sphere", {10, 0, 0}, 1.5f);           // near side at x = 8.5
    Capsule("capsule", {-10, 0, 0}, 0.5f, 3.0f);  // side at x = -9.5, top of the cap at y = 1.5
    // Sizes are full extents: the box is 6 deep, so its front is at 10 - 3 = 7, and 4 high, so a
    // ray from y = 10 travels 8 to its top. The last row has a direction of length 5 and still
    // expects 7, since distance is in world units and not in multiples of the direction.
    const ShapeCase cases[] = {
        {"box front face", {0, 0, 0}, {0, 0, 1}, 7.0f},
        {"box top from above", {0, 10, 10}, {0, -1, 0}, 8.0f},
        {"sphere", {0, 0, 0}, {1, 0, 0}, 8.5f},
        {"capsule side", {0, 0, 0}, {-1, 0, 0}, 9.5f},
        {"capsule cap from above", {-10, 10, 0}, {0, -1, 0}, 8.5f},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 5}, 7.0f},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        // A miss ends the test here, because the distance below would mean nothing.
        ASSERT_TRUE(Physics::Raycast(Ray{c.origin, c.direction}, hit)) << c.name;
        EXPECT_NEAR(hit.distance, c.expectedDistance, 2e-3) << c.name;
    }
}

TEST_F(RaycastTest, MissesAndStopsAtMaxDistance) {
    // The unit box has its front at z = 9.5 and its top at y = 0.5. A limit of 9.0 therefore falls
    // short, 9.6 reaches it, and the ray at y = 5 passes above.
    Box("box", {0, 0, 10});
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, -1}), nullptr);
    EXPECT_EQ(HitObject({0, 5, 0}, {0, 0, 1}), nullptr);
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}, 9.0f), nullptr);
    EXPECT_NE(HitObject({0, 0, 0}, {0, 0, 1}, 9.6f), nullptr);
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 0}), nullptr);  // no direction
}

TEST_F(RaycastTest, UnlimitedRayFromFarAwayStaysPrecise) {
    Sphere("target", {0, 0, 500}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -5000}, {0, 0, 1}}, hit));
    // 5000 + 500 - 1 = 5499. Floats near that value are about 0.0005 apart, so the tolerance is
    // wider than in the short casts.
    EXPECT_NEAR(hit.distance, 5499.0f, 1e-2);
}

TEST_F(RaycastTest, ColliderThatTheRayStartsInsideIsNotHit) {
    GameObject& ahead = Box("ahead", {0, 0, 10});
    GameObject& sphere = Sphere("sphere", {0, 0, 0}, 2.0f);
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), &ahead);
    // Each shape is switched off before the next is placed at the origin, so every cast starts
    // inside just one of them.
    sphere.SetActive(false);
    GameObject& box = Box("box", {0, 0, 0}, {3, 3, 3});
    // Starting off centre, yet within the half size of 1.5, keeps the case from resting on
    // symmetry. An offset of 0.3 still meets the box ahead, whose half size is 0.5.
    EXPECT_EQ(HitObject({0.3f, 0.3f, 1.0f}, {0, 0, 1}), &ahead);
    box.SetActive(false);
    Capsule("capsule", {0, 0, 0}, 1.0f, 4.0f);
    EXPECT_EQ(HitObject({0, 0.3f, 0.5f}, {0, 0, 1}), &ahead);
}

TEST_F(RaycastTest, InactiveObjectsAndDisabledCollidersAreSkippedUntilBack) {
    GameObject& front = Box("front", {0, 0, 5});
    GameObject& back = Box("back", {0, 0, 10});
    front.SetActive(false);
    // No step runs between the switch and the cast, so the change has to count at once.
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), &back);
    front.SetActive(true);
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), &front);

    front.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), &back);
    front.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), &front);

    GameObject& parent = GameObject::Create("parent");
    Box("child", {0, 0, 2}, Vector3::one(), &parent);
    // Only the parent is switched off. The child's front at z = 1.5 is nearer than the one at 4.5,
    // so it would win the cast if it were still present.
    parent.SetActive(false);
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), &front);
}

TEST_F(RaycastTest, DestroyedColliderIsGoneAfterTheFrame) {
    GameObject& front = Box("front", {0, 0, 5});
    GameObject& back = Box("back", {0, 0, 10});
    GameObject::Destroy(&front);
    // Destruction takes effect at the end of the frame, so one step is needed first. The reference
    // to the front box must not be used after it.
    engine.Step();
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), &back);
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAsked) {
    GameObject& trigger = Box("trigger", {0, 0, 5});
    trigger.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& wall = Box("wall", {0, 0, 10});
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), &wall);
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, QueryTriggers::Collide), &trigger);
}

TEST_F(RaycastTest, CapsuleResizedAtRunTimeIsHitAtItsNewSize) {
    GameObject& target = Capsule("target", {0, 0, 10}, 0.5f, 2.0f);
    engine.Step();
    auto& capsule = *target.GetComponent<CapsuleCollider>();
    // The first cast passes 3 units beside the capsule of radius 0.5, which shows that the later
    // hit comes from the resize alone.
    EXPECT_EQ(HitObject({3, 0, 0}, {0, 0, 1}), nullptr);

    capsule.SetRadius(capsule.radius() * 10);  // as the final shot enlarges its target
    // At this moment the radius is 5 and the height still 2, less than the diameter. The getter
    // must return the 2 that was set, since a height raised to fit the radius would be multiplied
    // instead and the top would not be at y = 10.
    capsule.SetHeight(capsule.height() * 10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{3, 0, 0}, {0, 0, 1}}, hit));
    // At x = 3 the circle of radius 5 has a half chord of 4, so the surface is met at 10 - 4 = 6.
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(25.0f - 9.0f), 2e-3);
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 20, 10}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.point.y, 10.0f, 2e-3);  // height 20 reaches y = 10
}

TEST_F(RaycastTest, StaticColliderFollowsItsMovedTransform) {
    GameObject& box = Box("box", {0, 0, 10});
    engine.Step();
    box.transform().SetPosition({5, 0, 10});
    engine.Step();
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), nullptr);
    EXPECT_EQ(HitObject({5, 0, 0}, {0, 0, 1}), &box);

    engine.Step();
    box.transform().SetPosition({-5, 0, 10});  // between frames, with no step since
    EXPECT_EQ(HitObject({-5, 0, 0}, {0, 0, 1}), &box);
    box.transform().SetPosition({0, 0, 10});   // between two queries of one frame
    // A cast has already run since the last step, so this second move is handed to physics
    // explicitly before the next one.
    Physics::SyncTransforms();
    EXPECT_EQ(HitObject({0, 0, 0}, {0, 0, 1}), &box);
}

TEST_F(RaycastTest, ShapeTakesTheLossyScaleAndRotationOfItsTransform) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetLocalScale({2, 2, 2});
    Sphere("ball", {0, 0, 10}, 1.0f, &parent);  // world radius 2
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 2e-3);

    // A long box turned a quarter about y lies across the ray's path.
    GameObject& beam = Box("beam", {20, 0, 0}, {10, 1, 1});
    beam.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // Turned, the beam's end is 5 units from the origin of the ray. Unturned, its side would be
    // 9.5 away and beyond the limit of 6.
    EXPECT_EQ(HitObject({20, 0, -10}, {0, 0, 1}, 6.0f), &beam);  // its end at z = -5
}

TEST_F(RaycastTest, ColliderOfAChildReportsItselfAndTheBodyItBelongsTo) {
    GameObject& root = GameObject::Create("root");
    auto& body = root.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    root.AddComponent<SphereCollider>();
    GameObject& head = Box("head", {0, 2, 0}, Vector3::one(), &root);
    // Moving the root after the head was attached carries the head along to (0, 2, 10), where the
    // first ray expects it.
    root.transform().SetPosition({0, 0, 10});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 2, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &head);
    // The head has no body of its own, so the hit names the one on its parent.
    EXPECT_EQ(hit.rigidbody, &body);
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &root);
}

}  // namespace
