// The GL side of RenderDevice: state set-up, the three passes (opaque, sky, transparent), into an
// offscreen target when the frame asks for antialiasing or a smaller scale, then the overlay at
// full size. On desktop GL an antialiased scene leaves its sky out and gets it in the pass that
// resolves its samples into the window, where it costs one pixel instead of one sample; plus the caches of uploaded meshes and pictures. While the overlay hides the whole
// scene (a loading screen over a level being built), the scene's uploads are spread over frames
// by a time budget, so that the level's first frame does not send every mesh and picture at once;
// frames without a scene under such a cover (the title screen) draw the warm-up frames.
#pragma once
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderResource.h"
#include "engine/render/detail/GlMeshCache.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GlSceneTarget.h"
#include "engine/render/detail/GlTextureCache.h"
#include "engine/render/detail/UiBatch.h"
#include "engine/render/detail/WarmUpFrames.h"

namespace engine::detail {

class GlRenderer {
public:
    static std::unique_ptr<GlRenderer> Create(std::string* error);
    ~GlRenderer();

    void Render(const RenderFrame& frame);
    Image Screenshot() const;
    void Finish() const { glFinish(); }
    const RenderDevice::Stats& stats() const { return stats_; }
    std::string Describe() const;

private:
    GlRenderer() = default;
    bool Init(std::string* error);
    void ReleaseDead();
    void SetFrameUniforms(const RenderFrame& frame, const Matrix4x4& viewProjection);
    // The three passes, into the view; windowCleared: Render already cleared the window's depth.
    void DrawScene(const RenderFrame& frame, Viewport vp, bool windowCleared);
    void DrawItems(const RenderFrame& frame, const std::vector<int>& order);
    void DrawSky(const RenderFrame& frame, const Matrix4x4& viewProjection);
    void DrawSkyUnderScene(const RenderFrame& frame, const Matrix4x4& viewProjection, Viewport vp);
    void SetOpaquePass(bool opaque);
    void DrawUi(const RenderFrame& frame);
    bool MayUploadNow() const;  // within the frame's upload budget, or the scene is in sight

    // The lit program for plain colours ([0]) and for pictures ([1]).
    struct LitProgram {
        GlProgram program;
        GLint viewProjection, model, normalMatrix, color, emission, unlit;
        GLint toLight, lightColor, ambient, cameraPosition, fog, fogColor, opaque;
    };
    LitProgram lit_[2];
    // The sky alone, and the sky under an antialiased scene's samples (built on desktop GL only).
    struct SkyProgram {
        GlProgram program;
        GLint inverseViewProjection = -1, bands = -1, top = -1, horizon = -1, bottom = -1;
        GLint scene = -1, origin = -1;  // of the second
        bool Build(const char* name, const char* fragment, std::string* error, const char* defines = "");
        void Use(const RenderFrame& frame, const Matrix4x4& viewProjection) const;
    };
    SkyProgram sky_, skyUnderScene_;
    bool skyUnderSceneReady_ = false;  // desktop GL, and its program builds
    int skyUnderSceneSamples_ = 0;     // the count it was built for
    bool SkyUnderSceneFor(int samples);  // builds it for that count if need be
    GlProgram ui_;
    GLint uiScreen_ = -1;

    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    RenderResource::ReleaseQueue released_;
    UiBatch uiBatch_;
    GlSceneTarget sceneTarget_;
    GLuint emptyVao_ = 0, uiVao_ = 0, uiBuffer_ = 0;
    std::size_t uiBufferBytes_ = 0;
    std::vector<int> opaque_, transparent_;
    std::vector<float> depthScratch_;
    RenderDevice::Stats stats_;
    int lastWidth_ = 0, lastHeight_ = 0;
    bool reportedError_ = false;
    bool windowMultisampled_ = false;  // the frame's own samples and scale are then ignored
    static constexpr std::chrono::milliseconds kHiddenUploadBudget{8};  // a frame, while hidden
    bool sceneHidden_ = false;
    // Drawn in frames without a scene of their own while the overlay covers the window.
    WarmUpFrames warmUp_;
    static constexpr int kWarmUpEvery = 8;  // covered frames without a scene
    static constexpr int kWarmUpSide = 64;  // pixels of the corner it is drawn in
    int coveredFrames_ = 0;
    std::chrono::steady_clock::time_point uploadDeadline_;
};

}  // namespace engine::detail
