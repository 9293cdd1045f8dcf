// The baseline for the engine's frame: the triangles of a built frame, already in world space, in
// one vertex buffer drawn with one call and a minimal Lambert shader, on the current context.
#pragma once
#include <epoxy/gl.h>

#include "engine/render/RenderFrame.h"

namespace bench {

class BareGlCity {
public:
    explicit BareGlCity(const engine::RenderFrame& frame);  // flattens frame.items
    ~BareGlCity();
    BareGlCity(const BareGlCity&) = delete;
    BareGlCity& operator=(const BareGlCity&) = delete;

    void Draw() const;  // clear, one draw call; the caller waits with glFinish
    int triangles() const { return vertexCount_ / 3; }

private:
    GLuint vao_ = 0, buffer_ = 0, program_ = 0;
    GLsizei vertexCount_ = 0;
    int width_, height_;
};

}  // namespace bench
