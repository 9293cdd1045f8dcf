/*
 * Draws one frame at a time with OpenGL: a lit 3D scene with a gradient sky, then a batch of 2D
 * quads on top. Create checks the context and hands out a renderer only once Init has built the
 * programs, the caches and the overlay's vertex layout. Render builds the overlay batch first,
 * because whether it hides the scene decides how uploads are rationed and whether a warm-up frame
 * is drawn. DrawScene then picks a target, sorts the items and runs its passes, each of which
 * leaves GL state behind that the next one has to set again. Everything here needs the GL context
 * to be current, the destructor included.
 */
#include "engine/render/detail/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/Shaders.h"

namespace engine::detail {

namespace {

// One shared object, so its address stays the same and DrawItems, which compares materials by
// pointer, sees neighbouring items without a material as equal.
const Material& DefaultMaterial() {
    static const Material m;
    return m;
}

// The inverse transpose of the model's upper 3x3, column-major; true when the model mirrors.
bool NormalMatrix(const Matrix4x4& model, float out[9]) {
    // Matrix4x4 is indexed [column][row], so the copy swaps the indices.
    float a[3][3];  // a[row][column]
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r][c] = model.m[c][r];
    // Taking the indices cyclically puts the sign into each cofactor, so no checkerboard of
    // minuses is needed: for r=0, c=1 it gives a12*a20 - a10*a22.
    float cofactor[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            cofactor[r][c] = a[(r + 1) % 3][(c + 1) % 3] * a[(r + 2) % 3][(c + 2) % 3] -
                             a[(r + 1) % 3][(c + 2) % 3] * a[(r + 2) % 3][(c + 1) % 3];
    // Expansion along the first row, reusing its cofactors.
    const float det = a[0][0] * cofactor[0][0] + a[0][1] * cofactor[0][1] + a[0][2] * cofactor[0][2];
    // A model flattened along an axis has no inverse; its normals become zero rather than
    // infinite.
    const float inv = det != 0 ? 1.0f / det : 0.0f;
    // Cofactors over the determinant are the inverse transpose. A scale of (2, 1, 1) has cofactors
    // (1, 2, 2) and determinant 2, which gives (0.5, 1, 1): normals shrink along the stretched
    // axis.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c * 3 + r] = cofactor[r][c] * inv;
    // An odd number of flipped axes makes it negative: a scale of (-1, 1, 1) mirrors, (-1, -1, 1)
    // is just a half turn.
    return det < 0;
}

// Column 3 holds the position.
Vector3 Translation(const Matrix4x4& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }

}  // namespace

// Both sky programs come through here. A uniform that a fragment shader does not have gets
// location -1, which the glUniform calls ignore, so one list serves both. The locations belong to
// one linked program and are looked up again after each build.
bool GlRenderer::SkyProgram::Build(const char* name, const char* fragment, std::string* error, const char* defines) {
    if (!program.Build(name, shaders::kSkyVertex, fragment, error, defines)) return false;
    inverseViewProjection = program.Uniform("uInverseViewProjection");
    bands = program.Uniform("uBands");
    top = program.Uniform("uTop");
    horizon = program.Uniform("uHorizon");
    bottom = program.Uniform("uBottom");
    scene = program.Uniform("uScene");
    origin = program.Uniform("uOrigin");
    return true;
}

// Leaves the program current, so that DrawSkyUnderScene can set its two extra uniforms right
// after. The band count must be the one the draw calls compute their vertex count from.
void GlRenderer::SkyProgram::Use(const RenderFrame& frame, const Matrix4x4& viewProjection) const {
    program.Use();
    GlProgram::Set(inverseViewProjection, viewProjection.Inverse());
    GlProgram::SetRgb(top, frame.sky.top);
    GlProgram::SetRgb(horizon, frame.sky.horizon);
    GlProgram::SetRgb(bottom, frame.sky.bottom);
    GlProgram::Set(bands, static_cast<float>(shaders::kSkyBands));
}

// On failure returns null with the reason in *error, which must not be null.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    const int version = epoxy_gl_version();
    if (version == 0) {
        *error = "no current GL context";
        return nullptr;
    }
    // The version comes as ten times the major number plus the minor one: desktop 3.2 is 32 and
    // refused, ES 3.0 is 30 and accepted.
    if (version < (epoxy_is_desktop_gl() ? 33 : 30)) {
        *error = "GL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                 " is too old (needs 3.3, or ES 3.0)";
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. If Init fails, the pointer destroys
    // the half-built renderer; the destructor copes because names not yet created are still 0.
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->Init(error)) return nullptr;
    return r;
}

// The programs are built first and the chain stops at the first failure, so *error keeps that
// one's message.
bool GlRenderer::Init(std::string* error) {
    if (!lit_[0].program.Build("lit", shaders::kLitVertex, shaders::kLitFragment, error) ||
        !lit_[1].program.Build("lit textured", shaders::kLitVertex, shaders::kLitFragment, error, "#define TEXTURED 1\n") ||
        !sky_.Build("sky", shaders::kSkyFragment, error) ||
        !ui_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error))
        return false;
    // Each linked program numbers its uniforms on its own, so the two variants cannot share
    // locations.
    for (LitProgram& lit : lit_) {
        const GlProgram& p = lit.program;
        lit.viewProjection = p.Uniform("uViewProjection");
        lit.model = p.Uniform("uModel");
        lit.normalMatrix = p.Uniform("uNormalMatrix");
        lit.color = p.Uniform("uColor");
        lit.emission = p.Uniform("uEmission");
        lit.unlit = p.Uniform("uUnlit");
        lit.toLight = p.Uniform("uToLight");
        lit.lightColor = p.Uniform("uLightColor");
        lit.ambient = p.Uniform("uAmbient");
        lit.cameraPosition = p.Uniform("uCameraPosition");
        lit.fog = p.Uniform("uFog");
        lit.fogColor = p.Uniform("uFogColor");
        lit.opaque = p.Uniform("uOpaque");
    }
    // A sampler's unit is stored in the program, so setting it once is enough. glUniform1i writes
    // to the current program, hence the Use before it; DrawItems binds its pictures to the same
    // unit 0.
    lit_[1].program.Use();
    glUniform1i(lit_[1].program.Uniform("uTexture"), 0);
#ifndef __EMSCRIPTEN__
    // Has to be set before the call below, which gives up at once while it is false. On GL ES it
    // stays false and the sky goes the ordinary way.
    skyUnderSceneReady_ = epoxy_is_desktop_gl();
    SkyUnderSceneFor(4);  // high quality's count, compiled now rather than in a frame
#endif
    uiScreen_ = ui_.Uniform("uScreen");
    ui_.Use();
    glUniform1i(ui_.Uniform("uTexture"), 0);

    // A window that antialiases by itself cannot take a stretched copy, and needs no resolve.
    GLint sampleBuffers = 0;
    // Asks about the framebuffer bound now, so the window must be bound here and not an offscreen
    // target.
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    windowMultisampled_ = sampleBuffers > 0;

    meshes_ = std::make_unique<GlMeshCache>();
    textures_ = std::make_unique<GlTextureCache>();
    // The sky draws read no vertex attributes, but a core profile still wants a vertex array bound
    // for any draw.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiBuffer_);
    // Each glVertexAttribPointer records the buffer bound at that moment in the bound vertex
    // array, so both must be bound before the attributes are described. DrawUi can later resize
    // the buffer without describing them again.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
    return true;
}

GlRenderer::~GlRenderer() {
    meshes_.reset();
    textures_.reset();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (uiBuffer_) glDeleteBuffers(1, &uiBuffer_);
}

// glGetString may return null, from which a std::string must not be built.
std::string GlRenderer::Describe() const {
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    return "GL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

// A queued id does not say which cache holds it, so both are told. Run at the start of a frame,
// before anything is looked up in them.
void GlRenderer::ReleaseDead() {
    for (std::uint64_t id : released_.Drain()) {
        meshes_->Release(id);
        textures_->Release(id);
    }
}

// The deadline limits when an upload may start, not how long it takes: one begun just before the 8
// ms are over still runs to its end.
bool GlRenderer::MayUploadNow() const {
    return !sceneHidden_ || std::chrono::steady_clock::now() < uploadDeadline_;
}

void GlRenderer::Render(const RenderFrame& frame) {
    ReleaseDead();
    stats_ = {};
    lastWidth_ = std::max(0, frame.width);
    lastHeight_ = std::max(0, frame.height);
    uiBatch_.Build(frame.ui, lastWidth_, lastHeight_);
    sceneHidden_ = uiBatch_.hidesScreen;
    uploadDeadline_ = std::chrono::steady_clock::now() + kHiddenUploadBudget;
    // Clearing obeys the scissor test and the write masks, so these are put back before any
    // glClear below.
    glViewport(0, 0, lastWidth_, lastHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    const bool scene = frame.draw3D && lastWidth_ > 0 && lastHeight_ > 0;
    Viewport vp = frame.camera.viewport;
    // An empty camera viewport stands for the whole window.
    if (vp.width <= 0 || vp.height <= 0) vp = {0, 0, lastWidth_, lastHeight_};
    // In a 1280 x 720 window a view of {0, 0, 1280, 720} is full; {0, 0, 640, 720} is not, and the
    // other half needs the clear colour.
    const bool fullView = vp.x <= 0 && vp.y <= 0 && vp.x + vp.width >= lastWidth_ && vp.y + vp.height >= lastHeight_;
    // The sky and the scene paint every pixel of a full-screen view, so the colour needs no
    // clear then, and the window's depth only when the scene is drawn straight into it.
    const bool windowCleared = !(scene && fullView);
    if (windowCleared) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The counter sits last in the second condition, so it advances only in covered frames with
    // warm-up work pending; the 8th, 16th and so on draw one.
    if (scene) {
        DrawScene(frame, vp, windowCleared);
    } else if (sceneHidden_ && warmUp_.Pending() && lastWidth_ > 0 && lastHeight_ > 0 &&
               ++coveredFrames_ % kWarmUpEvery == 0) {
        // Nothing of it is seen: the overlay covers the whole window. One now and then, so that
        // a loading bar keeps moving, and in a small corner: the programs do not depend on the
        // size, the time to fill a window does.
        DrawScene(warmUp_.Next(lastWidth_, lastHeight_),
                  {0, 0, std::min(lastWidth_, kWarmUpSide), std::min(lastHeight_, kWarmUpSide)}, windowCleared);
    }
    // Last, since it blends over the finished picture; it relies on DrawScene having bound the
    // window and its full viewport again.
    DrawUi(frame);
    glBindVertexArray(0);
    stats_.residentMeshes = static_cast<int>(meshes_->Size());
    stats_.residentTextures = static_cast<int>(textures_->Size());

    if (GLenum err = glGetError(); err != GL_NO_ERROR && !reportedError_) {
        reportedError_ = true;  // once: a driver that keeps failing would flood the log
        Debug::Log("RENDER: GL error " + std::to_string(err) + " during a frame");
    }
}

// Works out where to draw, sorts the items, draws opaque, sky and transparent in that order, then
// brings an offscreen picture into the window.
void GlRenderer::DrawScene(const RenderFrame& frame, Viewport vp, bool windowCleared) {
    // Antialiased or smaller than the window: drawn offscreen, then copied over the view.
    const int samples = std::max(0, frame.msaaSamples);
    // Antialiasing wins over scaling: with samples the target has the view's own size, which
    // DrawSkyUnderScene depends on.
    const float scale = samples > 0 ? 1.0f : std::clamp(frame.renderScale, 0.25f, 1.0f);
    Viewport target = vp;
    bool offscreen = false;
    if (!windowMultisampled_ && (samples > 0 || scale < 1.0f)) {
        // A 1280 x 720 view at scale 0.75 gives 960 x 540. At least one pixel is kept, as Bind
        // refuses an empty size.
        const int w = std::max(1, static_cast<int>(std::lround(vp.width * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(vp.height * scale)));
        // If no target can be had, target is still the view and the scene goes straight into the
        // window.
        if (sceneTarget_.Bind(w, h, samples, skyUnderSceneReady_)) {
            offscreen = true;
            target = {0, 0, w, h};
        }
    }
    // Samples a shader resolves get the sky there; until then their alpha is what covers them.
    const bool skyUnderScene =
        offscreen && sceneTarget_.sampleTexture() != 0 && SkyUnderSceneFor(sceneTarget_.textureSamples());
    // Alpha 0 marks samples that nothing has covered. The changed clear colour does no harm, since
    // Render sets it each frame.
    if (skyUnderScene) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (offscreen || !windowCleared) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // The aspect below comes from the view, not from the target, whose rounded size may differ
    // slightly; the copy stretches it back.
    glViewport(target.x, target.y, target.width, target.height);
    const CameraView& cam = frame.camera;
    const Matrix4x4 viewProjection =
        PerspectiveMatrix(cam.fieldOfView, vp.Aspect(), cam.nearPlane, cam.farPlane) * cam.view;

    // Opaque surfaces from near to far, so that the depth test spares the shading of what is
    // hidden (fill rate is what a phone or a software rasteriser runs out of first);
    // transparent ones from far to near, so that they blend over what lies behind them.
    opaque_.clear();
    transparent_.clear();
    // Indexed by an item's place in frame.items, like the two lists, so the comparators can look
    // distances up directly.
    depthScratch_.assign(frame.items.size(), 0.0f);
    for (int i = 0; i < static_cast<int>(frame.items.size()); ++i) {
        const DrawItem& item = frame.items[i];
        // DrawItems dereferences the mesh unchecked, so items without one must not enter the
        // lists.
        if (!item.mesh) continue;
        // The squared distance to the model's origin sorts the same as the distance and spares a
        // root.
        depthScratch_[i] = (Translation(item.model) - cam.position).SqrMagnitude();
        const Material& mat = item.material ? *item.material : DefaultMaterial();
        (mat.transparent ? transparent_ : opaque_).push_back(i);
    }
    // Plain surfaces first, then textured ones: one program switch a pass.
    auto textured = [&](int i) { return frame.items[i].material && frame.items[i].material->texture != nullptr; };
    // Plain at 9, textured at 4 and plain at 1 come out as plain 1, plain 9, textured 4. A stable
    // sort keeps the frame's order among equals, so parts sharing a model matrix do not change
    // places between frames.
    std::stable_sort(opaque_.begin(), opaque_.end(), [&](int a, int b) {
        if (textured(a) != textured(b)) return textured(b);
        return depthScratch_[a] < depthScratch_[b];
    });
    // Not grouped by texture: the blending needs the distance order across all of them.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [&](int a, int b) { return depthScratch_[a] > depthScratch_[b]; });

    SetFrameUniforms(frame, viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawItems(frame, opaque_);
    // After the opaque surfaces, at the far plane: only the pixels nothing covers are shaded.
    if (!skyUnderScene) DrawSky(frame, viewProjection);
    // The sky pass changes the depth function, the depth mask and culling, so the state is set in
    // full again.
    if (!transparent_.empty()) {
        SetOpaquePass(false);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha takes GL_ONE so that it adds up coverage: a half-transparent surface over an empty
        // sample leaves 0.5, where GL_SRC_ALPHA would leave 0.25. Over an opaque one it stays 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against the opaque ones but do not hide each other.
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LESS);
        DrawItems(frame, transparent_);
    }
    // Both the sky and the transparent pass may have turned depth writes off, which would also
    // block depth clears.
    glDepthMask(GL_TRUE);
    if (skyUnderScene) DrawSkyUnderScene(frame, viewProjection, vp);
    else if (offscreen) sceneTarget_.Present(vp.x, vp.y, vp.width, vp.height);
    glViewport(0, 0, lastWidth_, lastHeight_);
}

// Uniforms are kept per program, so both variants get the whole set, whichever the items use.
void GlRenderer::SetFrameUniforms(const RenderFrame& frame, const Matrix4x4& viewProjection) {
    const Vector3 toLight = (-frame.light.direction).Normalized();
    const Color lc = frame.light.color;
    const float li = frame.light.intensity;
    for (LitProgram& lit : lit_) {
        lit.program.Use();
        GlProgram::Set(lit.viewProjection, viewProjection);
        // A light without a direction fails the > 0 test, whether normalising gives zero or NaN,
        // and then shines from straight above.
        GlProgram::Set(lit.toLight, toLight.SqrMagnitude() > 0 ? toLight : Vector3::up());
        // Not clamped: a channel of 0.5 at intensity 3 is sent as 1.5.
        GlProgram::Set(lit.lightColor, Vector3{lc.r * li, lc.g * li, lc.b * li});
        GlProgram::SetRgb(lit.ambient, frame.ambient);
        GlProgram::Set(lit.cameraPosition, frame.camera.position);
        // Start, end and an on/off flag packed into one vector: (50, 300, 1) is fog from 50 to
        // 300, switched on.
        GlProgram::Set(lit.fog, Vector3{frame.fog.start, frame.fog.end, frame.fog.enabled ? 1.0f : 0.0f});
        GlProgram::SetRgb(lit.fogColor, frame.fog.color);
        // The last frame's transparent pass may have left 0 here.
        GlProgram::Set(lit.opaque, 1.0f);
    }
}

// Draws the items that order points at, in that order, and skips binds that would repeat the
// previous item's. The trackers start empty, so the first item drawn binds everything.
void GlRenderer::DrawItems(const RenderFrame& frame, const std::vector<int>& order) {
    const Mesh* boundMesh = nullptr;
    const Material* boundMaterial = nullptr;
    const LitProgram* lit = nullptr;
    bool frontClockwise = false;
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0);
    for (int i : order) {
        const DrawItem& item = frame.items[i];
        if (item.subMesh < 0 || item.subMesh >= item.mesh->SubMeshCount()) continue;
        const SubMesh part = item.mesh->GetSubMesh(item.subMesh);
        if (part.indexCount == 0) continue;
        const Material* mat = item.material ? item.material : &DefaultMaterial();
        // A deferred item is merely left out of this frame and tried again in the next. The clock
        // is read last, when the scene is hidden and something does need uploading.
        if (sceneHidden_ &&
            (meshes_->NeedsUpload(*item.mesh) || textures_->NeedsUpload(mat->texture.get())) && !MayUploadNow()) {
            ++stats_.deferred;
            continue;
        }
        if (item.mesh != boundMesh) {
            const GlMeshCache::Entry* gpu = meshes_->Get(*item.mesh, &stats_.uploads);
            if (!gpu) continue;
            glBindVertexArray(gpu->vao);
            boundMesh = item.mesh;
        }
        // mat is never null, so the first item to get here enters and sets lit, which the lines
        // below dereference. A program switch implies another material, so the new program
        // receives all its material values.
        if (mat != boundMaterial) {
            const LitProgram* wanted = &lit_[mat->texture ? 1 : 0];
            if (wanted != lit) {
                lit = wanted;
                lit->program.Use();
            }
            GlProgram::Set(lit->color, mat->color);
            GlProgram::SetRgb(lit->emission, mat->emission);
            GlProgram::Set(lit->unlit, mat->unlit ? 1.0f : 0.0f);
            if (mat->texture) glBindTexture(GL_TEXTURE_2D, textures_->Get(mat->texture.get(), &stats_.uploads));
            boundMaterial = mat;
        }
        float normalMatrix[9];
        // Front faces run clockwise on screen; a mirroring model matrix turns them around.
        const bool mirrored = NormalMatrix(item.model, normalMatrix);
        // Unmirrored models need clockwise, so equal flags mean the current setting is wrong. The
        // first unmirrored item finds false == false and switches to GL_CW; a mirrored one after
        // it finds true == true and switches back.
        if (frontClockwise == mirrored) {
            frontClockwise = !mirrored;
            glFrontFace(frontClockwise ? GL_CW : GL_CCW);
        }
        GlProgram::Set(lit->model, item.model);
        glUniformMatrix3fv(lit->normalMatrix, 1, GL_FALSE, normalMatrix);
        // The offset is in bytes into the vertex array's index buffer: first index 300 starts at
        // byte 1200. Widening comes before the multiplication.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t{part.firstIndex} * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(part.indexCount / 3);
    }
}

void GlRenderer::DrawSky(const RenderFrame& frame, const Matrix4x4& viewProjection) {
    sky_.Use(frame, viewProjection);
    // Depth 1 everywhere: it passes only where the clear's 1 is still in the depth buffer.
    glEnable(GL_DEPTH_TEST);
    // GL_LESS would reject the sky even where nothing was drawn, as 1 is not less than 1.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao_);
    // A strip of n bands has n + 1 edges of two vertices each: 4 bands take 10 vertices. The empty
    // vertex array supplies no data for them.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (shaders::kSkyBands + 1));
    ++stats_.drawCalls;
}

// Holds one program, for one sample count; another count replaces it. After a failed build the
// ready flag stays false, so no further attempt is made for any count.
bool GlRenderer::SkyUnderSceneFor(int samples) {
    if (samples <= 0) return false;
    if (!skyUnderSceneReady_ || samples == skyUnderSceneSamples_) return skyUnderSceneReady_;
    // The line break ends the directive, so that the shader source starts on a line of its own.
    const std::string defines = "#define SAMPLES " + std::to_string(samples) + "\n";
    std::string why;
    skyUnderSceneReady_ = skyUnderScene_.Build("sky under the scene", shaders::kSkyUnderSceneFragment, &why,
                                               defines.c_str());
    skyUnderSceneSamples_ = samples;
    if (!skyUnderSceneReady_) Debug::Log("RENDER: the sky is drawn into every sample instead (" + why + ")");
    return skyUnderSceneReady_;
}

void GlRenderer::DrawSkyUnderScene(const RenderFrame& frame, const Matrix4x4& viewProjection, Viewport vp) {
#ifndef __EMSCRIPTEN__  // the web's targets keep their samples in renderbuffers
    // Binding the window also detaches the sample texture from drawing, since a texture must not
    // be read while it is being rendered into.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    skyUnderScene_.Use(frame, viewProjection);
    glUniform1i(skyUnderScene_.scene, 0);
    // The target's picture starts at (0, 0) but the view may start elsewhere in the window, so its
    // corner is passed along. Sizes match one to one because antialiasing forces scale 1.
    glUniform2i(skyUnderScene_.origin, vp.x, vp.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, sceneTarget_.sampleTexture());
    // The window's depth was not necessarily cleared, and each pixel is simply replaced, so
    // neither test nor blending is wanted.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (shaders::kSkyBands + 1));
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);  // free to be drawn into again
    ++stats_.drawCalls;
#else
    (void)frame, (void)viewProjection, (void)vp;
#endif
}

// Leaves the textured program current; DrawItems starts with no program remembered and so selects
// its own.
void GlRenderer::SetOpaquePass(bool opaque) {
    for (LitProgram& lit : lit_) {
        lit.program.Use();
        GlProgram::Set(lit.opaque, opaque ? 1.0f : 0.0f);
    }
}

void GlRenderer::DrawUi(const RenderFrame& frame) {
    // Two triangles of three vertices make a quad. Counted before the early return, so an empty
    // overlay reports 0.
    stats_.uiQuads = static_cast<int>(uiBatch_.vertices.size() / 6);
    if (uiBatch_.vertices.empty() || lastWidth_ <= 0 || lastHeight_ <= 0) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.Use();
    glUniform2f(uiScreen_, static_cast<float>(lastWidth_), static_cast<float>(lastHeight_));
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const std::size_t bytes = uiBatch_.vertices.size() * sizeof(UiVertex);
    // Grows to at least double, so that a slowly growing overlay seldom reallocates: from 1000
    // bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000. The old contents are lost,
    // but the whole batch is written next.
    if (bytes > uiBufferBytes_) {
        uiBufferBytes_ = std::max(bytes, uiBufferBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBufferBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), uiBatch_.vertices.data());
    glActiveTexture(GL_TEXTURE0);
    // Runs are drawn in batch order, so later ones lie on top. Their pictures upload without
    // regard to the budget, which holds back scene items alone.
    for (const UiBatch::Run& run : uiBatch_.runs) {
        glBindTexture(GL_TEXTURE_2D, textures_->Get(run.texture, &stats_.uploads));
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
        ++stats_.drawCalls;
    }
    glDisable(GL_BLEND);
}

// Reads the window at the size of the last Render; before the first one that is 0 x 0 and the
// empty image goes back.
Image GlRenderer::Screenshot() const {
    Image image(lastWidth_, lastHeight_);
    if (image.Empty()) return image;
    // RGBA rows are multiples of 4 bytes, so this alignment adds no padding and the pixels land
    // tightly packed.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Throws away older errors, so that the check below speaks of this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // Desktop GL resolves a multisampled window when it is read; GL ES may refuse instead.
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
        Debug::Log("RENDER: the frame cannot be read back (GL error " + std::to_string(err) + ")");
        return Image();
    }
    image.FlipVertically();  // GL reads bottom row first
    return image;
}

}  // namespace engine::detail
