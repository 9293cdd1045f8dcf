/*
 * Picks the scene's main camera and converts between world positions and screen pixels. A camera
 * is listed with the current renderer from OnEnable to OnDisable, and main() searches that list.
 * The conversions share one scheme: pixels become -1 to 1 across the screen, then are scaled by
 * the tangent of half the view angle to give offsets at view depth 1.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Projection.h"
#include "engine/render/SceneRenderer.h"
#include "engine/core/Screen.h"

namespace engine {

Camera* Camera::main() {
    const auto& cameras = SceneRenderer::Current().cameras();
    Camera* best = nullptr;
    for (Camera* c : cameras)
        if (c->gameObject().CompareTag("MainCamera") && (!best || c->depth > best->depth)) best = c;
    if (best) return best;
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::allCameras() { return SceneRenderer::Current().cameras(); }

void Camera::OnEnable() {
    // Remembered so that OnDisable leaves the same renderer it joined, even if another has become
    // current since.
    registeredWith_ = &SceneRenderer::Current();
    registeredWith_->Register(this);
}

void Camera::OnDisable() {
    if (registeredWith_) registeredWith_->Unregister(this);
    registeredWith_ = nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::worldToCameraMatrix() const { return ViewMatrix(transform().position(), transform().rotation()); }

Matrix4x4 Camera::projectionMatrix() const {
    return PerspectiveMatrix(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vector3 p) const {
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // On a screen 800 wide, x = 400 gives 0 (the centre) and x = 800 gives 1 (the right edge).
    const float nx = 2 * p.x / pixelWidth() - 1, ny = 2 * p.y / pixelHeight() - 1;
    const Vector3 view{nx * tanHalf * aspect(), ny * tanHalf, 1};  // at view depth 1
    const Quaternion rotation = transform().rotation();
    Ray ray;
    // The view vector has depth 1, so scaling it by nearClipPlane puts the origin exactly on the
    // near plane.
    ray.origin = transform().position() + rotation * (view * nearClipPlane);
    ray.direction = (rotation * view).Normalized();
    return ray;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = worldToCameraMatrix().MultiplyPoint(world);
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // A point in the camera's plane has no screen position; keep it finite and far off-screen.
    const float depth = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
    const float nx = v.x / (depth * tanHalf * aspect()), ny = v.y / (depth * tanHalf);
    // Returns the untouched v.z, not the adjusted depth, so the caller can still tell front from
    // behind.
    return {(nx + 1) * 0.5f * pixelWidth(), (ny + 1) * 0.5f * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const {
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const float nx = 2 * p.x / pixelWidth() - 1, ny = 2 * p.y / pixelHeight() - 1;
    // Undoes WorldToScreenPoint: offsets at depth 1 grow in proportion to p.z. With p.z = 0 the
    // result is the camera's own position.
    const Vector3 view{nx * tanHalf * aspect() * p.z, ny * tanHalf * p.z, p.z};
    return transform().position() + transform().rotation() * view;
}

}  // namespace engine
