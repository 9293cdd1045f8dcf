// Draws RenderFrames with OpenGL 3.3 core / OpenGL ES 3.0 into the current context's default
// framebuffer. Meshes and pictures are uploaded on first use and kept until they change or die.
// GL itself stays inside engine/render/detail.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace detail {
class GlRenderer;
}

class RenderDevice {
public:
    struct Stats {
        int drawCalls = 0;  // 3D draws, the sky and overlay runs
        int triangles = 0;  // 3D triangles submitted
        int uiQuads = 0;
        int uploads = 0;    // meshes and textures uploaded during the frame
        int deferred = 0;   // 3D draws left for a later frame while the overlay hid the scene
        int residentMeshes = 0;    // GPU copies held after the frame
        int residentTextures = 0;
    };

    // Needs a current GL context (Window makes one). nullptr, with the reason in *error, when the
    // context is missing or too old or a shader does not build.
    static std::unique_ptr<RenderDevice> Create(std::string* error);
    ~RenderDevice();

    void Render(const RenderFrame& frame);
    // The pixels of what Render drew, top row first; call before the window swaps. An empty
    // Image (and a log line) when the driver cannot read the frame back.
    Image Screenshot() const;
    void Finish() const;  // waits until the GPU has drawn everything (timing, benchmarks)

    const Stats& LastStats() const;
    std::string Describe() const;  // version and renderer, for the log

private:
    explicit RenderDevice(std::unique_ptr<detail::GlRenderer> renderer);
    std::unique_ptr<detail::GlRenderer> renderer_;
};

}  // namespace engine
