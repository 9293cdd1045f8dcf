// BM_RenderBareGLCity: what the city costs with nothing of the engine around it.
#include "BareGL.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "RenderBenchCity.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projection.h"

namespace bench {

namespace {

// The engine's lit shader, with the material's colour and emission taken into the vertex colour.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aEmissionUnlit;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out vec4 vLit;
out float vFog;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    float lambert = max(dot(normalize(aNormal), uToLight), 0.0);
    vec3 shade = mix(uAmbient + uLightColor * lambert, vec3(1.0), aEmissionUnlit.w);
    vLit = vec4(aColor.rgb * shade + aEmissionUnlit.rgb, aColor.a);
    float distance = length(aPosition - uCameraPosition);
    vFog = uFog.z * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
#ifdef TEXTURED
    vUv = vec2(aUv.x, 1.0 - aUv.y);
#endif
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";
// Light and fog amount arrive interpolated from the vertices, so a pixel costs at most one texture
// fetch and a mix. Fog changes only rgb; alpha goes on to the blending untouched.
const char* kFragment = R"(#version 330 core
in vec4 vLit;
in float vFog;
uniform vec3 uFogColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
layout(location = 0) out vec4 oColor;
void main() {
    vec4 lit = vLit;
#ifdef TEXTURED
    lit *= texture(uTexture, vUv);
#endif
    oColor = vec4(mix(lit.rgb, uFogColor, vFog), lit.a);
})";

GLuint Compile(GLenum stage, const char* source, bool textured) {
    // The defines go after the version line, as the engine's programs do.
    std::string text(source);
    if (textured) text.insert(text.find('\n') + 1, "#define TEXTURED 1\n");
    const char* data = text.c_str();
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &data, nullptr);
    glCompileShader(s);
    return s;
}

// Links one variant and uploads the frame's camera, light and fog. Uniform values stay with the
// program object, so Draw only has to switch programs, and the view stays that of the frame given
// here.
GLuint Program(bool textured, const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection) {
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, textured), fs = Compile(GL_FRAGMENT_SHADER, kFragment, textured);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion; it goes when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    // The glUniform calls below write to the program in use, so this must come first.
    glUseProgram(program);
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    const engine::Vector3 toLight = (-frame.light.direction).Normalized();
    const float li = frame.light.intensity;
    glUniform3f(at("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(at("uLightColor"), frame.light.color.r * li, frame.light.color.g * li, frame.light.color.b * li);
    glUniform3f(at("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
    glUniform3f(at("uCameraPosition"), frame.camera.position.x, frame.camera.position.y, frame.camera.position.z);
    // The third value is a switch: 0 makes vFog 0 at any distance. With start 50 and end 150, a
    // vertex 100 away gets 0.5 when fog is on.
    glUniform3f(at("uFog"), frame.fog.start, frame.fog.end, frame.fog.enabled ? 1.0f : 0.0f);
    glUniform3f(at("uFogColor"), frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
    if (textured) glUniform1i(at("uTexture"), 0);
    return program;
}

}  // namespace

using namespace engine;

// Needs a current GL context. Sorts the items into three lists, bakes them into one vertex and one
// index buffer, then makes the programs, the texture and the optional multisampled target. Only
// the size is kept from the frame, so Draw does not need it to live on.
BareGlCity::BareGlCity(const RenderFrame& frame, int samples)
    : width_(frame.width), height_(frame.height), samples_(samples) {
    // The engine's order of draws, by the distance of each object's origin.
    std::vector<std::pair<float, int>> plain, textured, transparent;
    // The first texture met in item order serves the whole textured range, which is what lets that
    // range go out in a single draw.
    const Image* picture = nullptr;
    for (int i = 0; i < static_cast<int>(frame.items.size()); ++i) {
        const DrawItem& item = frame.items[i];
        if (!item.mesh || !item.material) continue;
        const Vector3 origin{item.model.m[3][0], item.model.m[3][1], item.model.m[3][2]};
        // The squared distance sorts the same way as the distance and saves a root.
        const float d = (origin - frame.camera.position).SqrMagnitude();
        // Tested before the texture, so a textured transparent item lands here and is drawn with
        // the plain program. The negated key turns the ascending sort into far to near: distances
        // 10 and 20 give -100 and -400, so the farther one comes first.
        if (item.material->transparent) transparent.push_back({-d, i});
        else if (item.material->texture) textured.push_back({d, i});
        else plain.push_back({d, i});
        if (item.material->texture && !picture) picture = item.material->texture.get();
    }
    std::vector<float> vertices;  // position, normal, uv, colour, emission and unlit: 16 floats
    std::vector<std::uint32_t> indices;
    // Appends one list to the shared arrays and records which stretch of the indices it fills.
    auto flatten = [&](std::vector<std::pair<float, int>>& list, Range& range) {
        // Pairs with equal distance compare by item index, so the order is the same on every run.
        std::sort(list.begin(), list.end());
        range.first = static_cast<GLint>(indices.size());
        for (const auto& entry : list) {
            const DrawItem& item = frame.items[entry.second];
            const Mesh& mesh = *item.mesh;
            const Material& m = *item.material;
            // Moves the mesh's own indices to its copy in the shared buffer: after 24 vertices
            // there are 384 floats, base is 24, and mesh index 5 becomes 29.
            const std::uint32_t base = static_cast<std::uint32_t>(vertices.size() / 16);
            // The whole mesh is copied for each item, even when its submesh uses only part of it.
            // Missing normals, uvs and colours are filled in, since each vertex must take exactly
            // 16 floats.
            for (size_t v = 0; v < mesh.positions.size(); ++v) {
                const Vector3 p = item.model.MultiplyPoint(mesh.positions[v]);
                const Vector3 n = v < mesh.normals.size() ? item.model.MultiplyVector(mesh.normals[v]).Normalized() : Vector3::up();
                const Vector2 uv = v < mesh.uvs.size() ? mesh.uvs[v] : Vector2{};
                const Color c = v < mesh.colors.size() ? mesh.colors[v] : Color::white();
                vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r * m.color.r,
                                                 c.g * m.color.g, c.b * m.color.b, c.a * m.color.a, m.emission.r,
                                                 m.emission.g, m.emission.b, m.unlit ? 1.0f : 0.0f});
            }
            const SubMesh part = mesh.GetSubMesh(item.subMesh);
            for (std::uint32_t k = part.firstIndex; k < part.firstIndex + part.indexCount; ++k)
                indices.push_back(base + mesh.indices[k]);
        }
        range.count = static_cast<GLsizei>(indices.size()) - range.first;
    };
    // Each range starts where the one before ended: with 300 plain indices and 120 textured ones,
    // texturedRange_ is first 300, count 120. An empty list gives count 0, which Draw skips.
    flatten(plain, plainRange_);
    flatten(textured, texturedRange_);
    flatten(transparent, transparentRange_);
    indexCount_ = static_cast<GLsizei>(indices.size());

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while vao_ is bound; Draw then
    // binds vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const int sizes[] = {3, 3, 2, 4, 4};
    // The sizes add up to the 16 floats of a vertex and follow the shader's locations 0 to 4,
    // giving float offsets 0, 3, 6, 8 and 12. A change to the vertex layout must be made here, in
    // flatten and in kVertex together.
    for (int a = 0, offset = 0; a < 5; offset += sizes[a], ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
    }
    glBindVertexArray(0);

    // The view is applied first, then the projection. The cast keeps the aspect ratio from integer
    // division, where 1080 / 1920 would be 0.
    const Matrix4x4 viewProjection = PerspectiveMatrix(frame.camera.fieldOfView, static_cast<float>(width_) / height_,
                                                       frame.camera.nearPlane, frame.camera.farPlane) *
                                     frame.camera.view;
    plain_ = Program(false, frame, viewProjection);
    textured_ = Program(true, frame, viewProjection);
    if (picture) {
        // As the engine's texture cache sets it up.
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture->pixels.data());
        const GLint wrap = picture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (picture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        // Without mipmaps the filter must not ask for them: GL's default does, and the texture
        // would then count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, picture->mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    }
    // With 0 samples framebuffer_ stays 0, which is the window's own framebuffer, so Draw needs no
    // separate path for its target.
    if (samples_ > 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Colour and depth need the same sample count, or the framebuffer is not complete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// The context that made these objects must still be current here.
BareGlCity::~BareGlCity() {
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(plain_);
    glDeleteProgram(textured_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// Sets its depth, blending and culling state on each call instead of relying on what the last user
// of the context left behind.
void BareGlCity::Draw() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    // glClear obeys the depth mask, so with writes off the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(0.6f, 0.75f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Clockwise triangles are the front ones here, the reverse of GL's default; with the default,
    // culling would remove the visible sides.
    glFrontFace(GL_CW);
    glBindVertexArray(vao_);
    auto draw = [](const Range& r) {
        // With an index buffer bound, the pointer argument is a byte offset: first 300 becomes
        // 1200.
        if (r.count > 0)
            glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(r.first) * sizeof(std::uint32_t)));
    };
    glUseProgram(plain_);
    draw(plainRange_);
    glUseProgram(textured_);
    glActiveTexture(GL_TEXTURE0);
    // texture_ is 0 only when no item had a texture, and then the textured range is empty too.
    glBindTexture(GL_TEXTURE_2D, texture_);
    draw(texturedRange_);
    if (transparentRange_.count > 0) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but write none, so they
        // do not hide one another.
        glDepthMask(GL_FALSE);
        glUseProgram(plain_);
        draw(transparentRange_);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    if (framebuffer_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // This blit resolves the samples into the window. Source and target rectangles must have
        // the same size, and depth is left behind because nothing reads it afterwards.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

namespace {

// The frame is built and flattened once, before the timed loop, so an iteration holds only Draw
// and the wait for the GPU. It uses 0 samples and so draws straight into the window.
void BM_RenderBareGLCity(benchmark::State& state) {
    if (!RenderBenchCity::Get()) {
        state.SkipWithError(("no GL context: " + RenderBenchCity::Error()).c_str());
        return;
    }
    RenderFrame frame;
    SceneRenderer::Current().Build(frame);
    BareGlCity bare(frame, 0);
    double submitSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bare.Draw();
        // Taken before glFinish, so submit_ms counts only the time spent issuing the calls, while
        // the benchmark's own time also includes the rendering.
        submitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        glFinish();
    }
    // The sum over all iterations becomes a mean in milliseconds: 0.5 s over 1000 iterations gives
    // 0.5.
    state.counters["submit_ms"] = benchmark::Counter(submitSeconds * 1000 / state.iterations());
    state.counters["triangles"] = bare.triangles();
}
// Real time is used because CPU time can miss the wait inside glFinish.
BENCHMARK(BM_RenderBareGLCity)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

}  // namespace bench
