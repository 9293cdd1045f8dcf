// One frame for the render device, as plain data: a camera, the 3D draws with their light, fog
// and sky, then the 2D overlay quads in painting order. Built anew every frame (by the scene
// collector, with the UI layer appending its quads); the pointers in it only need to stay valid
// until RenderDevice::Render returns.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Projection.h"

namespace engine {

class Mesh;
class Image;
struct Material;

struct CameraView {
    Matrix4x4 view;  // world to view space (+z forward), see ViewMatrix
    Vector3 position;
    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    Viewport viewport{0, 0, 0, 0};  // pixels of the drawable; 0 x 0 means the whole drawable
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model;  // object to world
};

struct DirectionalLight {
    Vector3 direction{0.3f, -1, 0.5f};  // the way the light travels
    Color color = Color::white();
    float intensity = 1;
};

struct Fog {
    bool enabled = false;
    Color color{0.7f, 0.75f, 0.8f, 1};
    float start = 50;  // distances from the camera, world units
    float end = 300;
};

// The background where nothing was drawn, by the height of the view direction.
struct SkyGradient {
    Color top{0.25f, 0.45f, 0.85f, 1};
    Color horizon{0.75f, 0.85f, 0.95f, 1};
    Color bottom{0.35f, 0.35f, 0.38f, 1};
};

// A screen-space quad in pixels, y from the bottom of the drawable, turned by `rotation` degrees
// counter-clockwise about `pivot` (also pixels). The texture's uvRect picks the part shown
// (u0, v0 bottom-left, u1, v1 top-right); without a texture the quad is plain colour.
struct UiQuad {
    float x = 0, y = 0, width = 0, height = 0;
    float rotation = 0;
    Vector2 pivot;
    Color color = Color::white();  // tint, multiplies the texture
    const Image* texture = nullptr;
    Vector4 uvRect{0, 0, 1, 1};
};

struct RenderFrame {
    int width = 0, height = 0;  // drawable pixels
    CameraView camera;
    bool draw3D = true;  // false: no camera, only the clear colour and the overlay
    std::vector<DrawItem> items;
    DirectionalLight light;
    Color ambient{0.35f, 0.35f, 0.4f, 1};
    Fog fog;
    SkyGradient sky;
    Color clearColor = Color::black();  // behind everything when draw3D is false
    // The 3D part may be drawn multisampled and at a fraction of the drawable's size, then
    // stretched over it; the overlay is always drawn at full size. Antialiasing wins over a
    // scale below 1 (the two are not combined).
    int msaaSamples = 0;
    float renderScale = 1;
    std::vector<UiQuad> ui;

    void Clear() {
        items.clear();
        ui.clear();
    }
};

}  // namespace engine
