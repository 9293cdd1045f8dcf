#include <gtest/gtest.h>

#include "engine/render/Projection.h"

using namespace engine;

namespace {

Vector4 Clip(const Matrix4x4& m, Vector3 p) {
    return {m.m[0][0] * p.x + m.m[1][0] * p.y + m.m[2][0] * p.z + m.m[3][0],
            m.m[0][1] * p.x + m.m[1][1] * p.y + m.m[2][1] * p.z + m.m[3][1],
            m.m[0][2] * p.x + m.m[1][2] * p.y + m.m[2][2] * p.z + m.m[3][2],
            m.m[0][3] * p.x + m.m[1][3] * p.y + m.m[2][3] * p.z + m.m[3][3]};
}

}  // namespace

TEST(Projection, NearAndFarMapToTheDepthRangeAndRightStaysRight) {
    const Matrix4x4 p = PerspectiveMatrix(60, 0.5f, 0.5f, 100);
    Vector4 nearPoint = Clip(p, {0, 0, 0.5f});
    Vector4 farPoint = Clip(p, {0, 0, 100});
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-5);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-4);
    // At distance 1 the top of a 60 degree view is tan(30) up; x is squeezed by the aspect.
    Vector4 corner = Clip(p, {std::tan(30 * kDeg2Rad) * 0.5f, std::tan(30 * kDeg2Rad), 1});
    EXPECT_NEAR(corner.x / corner.w, 1, 1e-5);
    EXPECT_NEAR(corner.y / corner.w, 1, 1e-5);
}

TEST(Projection, ViewMatrixPutsWhatTheCameraFacesInFront) {
    // A camera at (0, 0, -10) turned 90 degrees right looks along +x.
    const Matrix4x4 view = ViewMatrix({0, 0, -10}, Quaternion::Euler(0, 90, 0));
    Vector3 ahead = view.MultiplyPoint({5, 0, -10});
    EXPECT_NEAR(ahead.z, 5, 1e-4);
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    Vector3 right = view.MultiplyPoint({0, 0, -15});  // -z is on its right after the turn
    EXPECT_GT(right.x, 0);
}
