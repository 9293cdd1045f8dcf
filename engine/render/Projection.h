// Camera maths shared by the GL backend and the scene camera, so that what is drawn and what a
// ray or a screen point computes agree. View space is left-handed and looks along +z.
#pragma once
#include "engine/core/Math.h"

namespace engine {

struct Viewport {
    int x = 0, y = 0, width = 1, height = 1;  // pixels, from the bottom-left corner
    float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

// Maps view space (+z forward) to GL clip space; depth runs -1 at near to +1 at far.
Matrix4x4 PerspectiveMatrix(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);

// The world-to-view matrix of a camera placed by a transform (scale ignored).
Matrix4x4 ViewMatrix(Vector3 cameraPosition, Quaternion cameraRotation);

}  // namespace engine
