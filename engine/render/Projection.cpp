/*
 * Builds the camera's projection and world-to-view matrices.
 */
#include "engine/render/Projection.h"

#include <cmath>

namespace engine {

Matrix4x4 PerspectiveMatrix(float fovDegrees, float aspect, float n, float f) {
    const float scaleY = 1.0f / std::tan(fovDegrees * kDeg2Rad * 0.5f);
    Matrix4x4 p;
    p.m[0][0] = scaleY / aspect;
    p.m[1][1] = scaleY;
    // Together with m[3][2] this gives -n at z = n and f at z = f, which the divide by w turns
    // into -1 and +1.
    p.m[2][2] = (f + n) / (f - n);
    p.m[2][3] = 1;  // w = view z
    p.m[3][2] = -2 * f * n / (f - n);
    p.m[3][3] = 0;
    return p;
}

Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
    return Matrix4x4::TRS(position, rotation, Vector3::one()).Inverse();
}

}  // namespace engine
