// BM_RenderBareGLCity: what the city costs with nothing of the engine around it.
#include "BareGL.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "RenderBenchCity.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projection.h"

namespace bench {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() { vNormal = aNormal; gl_Position = uViewProjection * vec4(aPosition, 1.0); })";
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(vec3(0.3) + vec3(0.7) * max(dot(normalize(vNormal), vec3(0.3, 0.8, 0.5)), 0.0), 1.0); })";

GLuint Compile(GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

using namespace engine;

BareGlCity::BareGlCity(const RenderFrame& frame) : width_(frame.width), height_(frame.height) {
    std::vector<float> vertices;
    for (const DrawItem& item : frame.items) {
        const SubMesh part = item.mesh->GetSubMesh(item.subMesh);
        for (std::uint32_t k = part.firstIndex; k < part.firstIndex + part.indexCount; ++k) {
            const std::uint32_t i = item.mesh->indices[k];
            const Vector3 p = item.model.MultiplyPoint(item.mesh->positions[i]);
            const Vector3 n = item.model.MultiplyVector(item.mesh->normals[i]).Normalized();
            vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
    }
    vertexCount_ = static_cast<GLsizei>(vertices.size() / 6);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    program_ = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    glUseProgram(program_);
    const Matrix4x4 viewProjection = PerspectiveMatrix(frame.camera.fieldOfView, static_cast<float>(width_) / height_,
                                                       frame.camera.nearPlane, frame.camera.farPlane) *
                                     frame.camera.view;
    glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
}

BareGlCity::~BareGlCity() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void BareGlCity::Draw() const {
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    glClearColor(0.6f, 0.75f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
    glBindVertexArray(0);
}

namespace {

void BM_RenderBareGLCity(benchmark::State& state) {
    if (!RenderBenchCity::Get()) {
        state.SkipWithError(("no GL context: " + RenderBenchCity::Error()).c_str());
        return;
    }
    RenderFrame frame;
    SceneRenderer::Current().Build(frame);
    BareGlCity bare(frame);
    double submitSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bare.Draw();
        submitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        glFinish();
    }
    state.counters["submit_ms"] = benchmark::Counter(submitSeconds * 1000 / state.iterations());
    state.counters["triangles"] = bare.triangles();
}
BENCHMARK(BM_RenderBareGLCity)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

}  // namespace bench
