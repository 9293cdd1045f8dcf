// Turns the running engine's scene into a RenderFrame: the main camera, every enabled
// MeshRenderer on an active object that the camera can see, the first light and RenderSettings,
// then the overlays (the UI appends its quads there). With a RenderDevice attached it also draws
// that frame in every frame's render phase. One per engine.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class RenderDevice;

class SceneRenderer {
public:
    SceneRenderer();
    static SceneRenderer& Current();  // of the running engine

    // [Overlays] Called after the scene part of every frame, in the order they were added.
    using Overlay = std::function<void(RenderFrame&)>;
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

    // [Frames] Builds the frame at the size of Screen.
    void Build(RenderFrame& frame);
    // From now on each frame is drawn on this device (nullptr: stop). The caller swaps the window.
    void Attach(RenderDevice* device);
    RenderDevice* device() const { return device_; }
    // Builds and draws the current state and reads it back; nullopt without a device.
    std::optional<Image> Screenshot();
    int culledLastFrame() const { return culled_; }
    // Wall time of the last frame's build and draw calls (the driver may still be drawing).
    double lastDrawMs() const { return lastDrawMs_; }
    double lastBuildMs() const { return lastBuildMs_; }  // of which collecting the scene and overlays
    bool drew3D() const { return device_ && frame_.draw3D; }  // the last frame drawn had a camera

    // [Registry] kept by the components as they are enabled and disabled
    void Register(Camera* c) { cameras_.push_back(c); }
    void Register(Light* l) { lights_.push_back(l); }
    void Register(MeshRenderer* r) { renderers_.push_back(r); }
    void Unregister(Camera* c);
    void Unregister(Light* l);
    void Unregister(MeshRenderer* r);
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    void CollectScene(RenderFrame& frame, const Camera& camera);
    void DrawFrame();

    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<std::pair<int, Overlay>> overlays_;
    int nextOverlay_ = 1;
    RenderDevice* device_ = nullptr;
    RenderFrame frame_;  // reused so that its vectors keep their capacity
    int culled_ = 0;
    double lastDrawMs_ = 0, lastBuildMs_ = 0;
};

}  // namespace engine
