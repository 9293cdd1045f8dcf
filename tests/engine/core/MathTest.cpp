/*
 * Pins down the conventions of the vector, quaternion and matrix types, which other code relies on
 * without checking. Angles are in degrees, forward turns to the right under a positive yaw, and a
 * positive pitch looks down. The tests either apply a rotation or matrix to a known vector or
 * reach one result by two routes, and compare within a small tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerConventionPitchDownYawRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    Vector3 down = Quaternion::Euler(30, 0, 0) * Vector3::forward();
    EXPECT_LT(down.y, 0);  // positive pitch looks down
}

TEST(MathTest, EulerIsYawThenPitchThenRoll) {
    // The closed form must equal the three turns it stands for, in this order, for every sign
    // and for angles past a half turn.
    const Vector3 cases[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {-35, 120, -75},
                             {89, -170, 5}, {200, 300, -400}, {-90, 0, 90}};
    for (Vector3 c : cases) {
        Quaternion turns = Quaternion::AngleAxis(c.y, Vector3::up()) * Quaternion::AngleAxis(c.x, Vector3::right()) *
                           Quaternion::AngleAxis(c.z, Vector3::forward());
        Quaternion q = Quaternion::Euler(c.x, c.y, c.z);
        // Components are compared one by one, which is stricter than comparing rotations: q and -q
        // turn a vector alike, but only one of them passes.
        EXPECT_NEAR(q.x, turns.x, 1e-6f) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(q.y, turns.y, 1e-6f) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(q.z, turns.z, 1e-6f) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(q.w, turns.w, 1e-6f) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
    struct Case { Vector3 in, out; };
    const Case cases[] = {
        {{10, 20, 0}, {10, 20, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{-40, 200, 0}, {320, 200, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    // The numbers are checked, not just the rotation they stand for: -10 must come back as 350 and
    // -40 as 320. The tolerance is in degrees.
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out, 1e-2f);
}

TEST(MathTest, LookRotationPointsForwardAtTarget) {
    Vector3 dir{3, -2, 5};
    Quaternion q = Quaternion::LookRotation(dir);
    // Turning a vector keeps its length, so the unit forward vector is compared with the
    // normalized direction.
    ExpectNear(q * Vector3::forward(), dir.Normalized());
    EXPECT_NEAR((q * Vector3::right()).y, 0, 1e-4);  // no roll with world up
}

TEST(MathTest, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3);
    // Exact, without a tolerance: equal rotations must give 0 even if the dot product behind the
    // angle rounds to slightly off 1.
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(5, 5, 0), Quaternion::Euler(5, 5, 0)), 0);
}

TEST(MathTest, SlerpEndsAndMidpoint) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0, 1e-2);
    // The fraction is clamped to 1. Carried on to 2, the turn would reach 180 degrees and be 90
    // away from b.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0, 1e-2);
}

TEST(MathTest, MatrixInverseUndoesTRS) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    Vector3 p{4, 5, 6};
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
}

TEST(MathTest, MoveTowardsNeverOvershoots) {
    // The step of 5 is longer than the distance of 1, so the result is the target itself.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 5), {1, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 2), {2, 0, 0});
    // The same direction given the short way round: 351 - 360 = -9.
    EXPECT_FLOAT_EQ(Mathf::SignedAngle(351), -9);
}

}  // namespace
