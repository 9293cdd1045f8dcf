/*
 * Gathers the registered components into a RenderFrame and hands it to the attached device. The
 * constructor hooks the render phase, where DrawFrame runs Build and then the device's Render;
 * Screenshot takes the same path on demand. Build sets size and quality, lets CollectScene add the
 * visible mesh parts if there is a main camera, and runs the overlays last so that they append to
 * a finished scene. The registries hold raw pointers, so a component must unregister before it
 * dies.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {

// Keeps the order of the remaining items, which matters for lights_: its first entry lights the
// scene. An item that is not in the list changes nothing.
template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Whether a sphere given in view space may be seen by a symmetric perspective view.
struct Frustum {
    float tanX, tanY, nearPlane, farPlane;
    float normX, normY;  // 1 / length of the side plane normals

    // The field of view is the full vertical angle, hence the half. With 90 degrees and aspect 2,
    // tanY is 1 and tanX is 2.
    Frustum(float fovDegrees, float aspect, float nearPlane_, float farPlane_)
        : tanY(std::tan(fovDegrees * kDeg2Rad * 0.5f)), nearPlane(nearPlane_), farPlane(farPlane_) {
        tanX = tanY * aspect;
        normX = 1 / std::sqrt(1 + tanX * tanX);
        normY = 1 / std::sqrt(1 + tanY * tanY);
    }
    bool MayContain(Vector3 c, float r) const {
        if (c.z < nearPlane - r || c.z > farPlane + r) return false;
        // fabs folds the left and right planes into one test. With tanX 1, a centre at x 5, z 2
        // lies (5 - 2) * 0.707 = 2.12 outside the plane: radius 2 is culled, radius 3 kept. A
        // sphere near a corner may pass each test and still be out of view, which costs a draw but
        // loses nothing visible.
        if ((std::fabs(c.x) - tanX * c.z) * normX > r) return false;
        if ((std::fabs(c.y) - tanY * c.z) * normY > r) return false;
        return true;
    }
};

}  // namespace

SceneRenderer::SceneRenderer() {
    Engine::Current().AddHook(FramePhase::Render, [this] {
        // Tested in each render phase, so a device can be attached or removed after the hook is in
        // place.
        if (device_) DrawFrame();
    });
}

SceneRenderer& SceneRenderer::Current() { return Engine::Current().Service<SceneRenderer>(); }

int SceneRenderer::AddOverlay(Overlay overlay) {
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // overlay.
    overlays_.emplace_back(nextOverlay_, std::move(overlay));
    return nextOverlay_++;
}

void SceneRenderer::RemoveOverlay(int id) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [&](auto& o) { return o.first == id; }),
                    overlays_.end());
}

void SceneRenderer::Unregister(Camera* c) { Remove(cameras_, c); }
void SceneRenderer::Unregister(Light* l) { Remove(lights_, l); }
void SceneRenderer::Unregister(MeshRenderer* r) { Remove(renderers_, r); }

void SceneRenderer::Build(RenderFrame& frame) {
    frame.Clear();
    frame.width = Screen::width();
    frame.height = Screen::height();
    culled_ = 0;
    Camera* camera = Camera::main();
    frame.draw3D = camera != nullptr;
    frame.clearColor = Color::black();
    const QualityLevel& quality = RenderQuality::Current().settings();
    frame.msaaSamples = quality.msaaSamples;
    frame.renderScale = quality.renderScale;
    // Without a main camera the scene part is skipped, but the overlays below still run.
    if (camera) CollectScene(frame, *camera);
    for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i].second(frame);  // an overlay may add another
}

void SceneRenderer::CollectScene(RenderFrame& frame, const Camera& camera) {
    const Transform& eye = camera.transform();
    frame.camera.position = eye.position();
    frame.camera.view = ViewMatrix(frame.camera.position, eye.rotation());
    frame.camera.fieldOfView = camera.fieldOfView;
    frame.camera.nearPlane = camera.nearClipPlane;
    frame.camera.farPlane = camera.farClipPlane;
    frame.camera.viewport = {0, 0, 0, 0};

    const RenderSettings& settings = RenderSettings::Current();
    frame.ambient = settings.ambientLight;
    frame.fog = {settings.fog, settings.fogColor, settings.fogStartDistance, settings.fogEndDistance};
    frame.sky = settings.sky;
    // A solid background is a gradient of three equal colours, so it needs no path of its own.
    if (camera.clearFlags == CameraClear::SolidColor)
        frame.sky = {camera.backgroundColor, camera.backgroundColor, camera.backgroundColor};
    if (!lights_.empty()) {
        // The light registered first is the one used; further lights have no effect.
        const Light& sun = *lights_.front();
        frame.light = {sun.transform().forward(), sun.color, sun.intensity};
    } else {
        frame.light.intensity = 0;
    }

    const Frustum frustum(camera.fieldOfView, camera.aspect(), camera.nearClipPlane, camera.farClipPlane);
    for (MeshRenderer* r : renderers_) {
        if (!r->mesh || r->materials.empty()) continue;
        const Matrix4x4 model = r->transform().localToWorldMatrix();
        Vector3 center;
        float radius;
        r->WorldBounds(model, &center, &radius);
        // The radius is used unscaled in view space, which holds because the view matrix is built
        // from position and rotation alone.
        if (!frustum.MayContain(frame.camera.view.MultiplyPoint(center), radius)) {
            ++culled_;
            continue;
        }
        // Parts and materials pair by index: three submeshes with two materials give parts 0 and
        // 1. A null material skips just its own part.
        const int parts = std::min(r->mesh->SubMeshCount(), static_cast<int>(r->materials.size()));
        for (int i = 0; i < parts; ++i)
            if (r->materials[i]) frame.items.push_back({r->mesh.get(), i, r->materials[i].get(), model});
    }
}

void SceneRenderer::Attach(RenderDevice* device) { device_ = device; }

void SceneRenderer::DrawFrame() {
    using Ms = std::chrono::duration<double, std::milli>;
    const auto start = std::chrono::steady_clock::now();
    Build(frame_);
    const auto built = std::chrono::steady_clock::now();
    device_->Render(frame_);
    lastBuildMs_ = Ms(built - start).count();
    // Measured from the same start, so it includes the build: 3 ms of building and 5 ms in Render
    // give 3 and 8.
    lastDrawMs_ = Ms(std::chrono::steady_clock::now() - start).count();
}

std::optional<Image> SceneRenderer::Screenshot() {
    if (!device_) return std::nullopt;
    // Draws a fresh frame, which also replaces the last timings and the culled count.
    DrawFrame();
    return device_->Screenshot();
}

}  // namespace engine
