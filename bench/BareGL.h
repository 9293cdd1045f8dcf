// The floor for the engine's frame: the triangles of a built frame, already in world space, in
// one indexed buffer ordered as the engine orders its draws (plain surfaces near to far, then
// textured ones near to far, then transparent ones far to near, blended), lit and fogged per
// vertex with the engine's shader arithmetic, drawn with three calls on the current context.
// With samples it draws into a multisampled target and resolves it into the window, as the
// engine does for antialiasing. What it leaves out is the engine's own: the scene walk, per-object
// state, the sky (a clear here) and the overlay.
#pragma once
#include <epoxy/gl.h>

#include "engine/render/RenderFrame.h"

namespace bench {

class BareGlCity {
public:
    BareGlCity(const engine::RenderFrame& frame, int samples);  // flattens frame.items
    ~BareGlCity();
    BareGlCity(const BareGlCity&) = delete;
    BareGlCity& operator=(const BareGlCity&) = delete;

    void Draw() const;  // clear and draw; the caller swaps and waits with glFinish
    int triangles() const { return indexCount_ / 3; }

private:
    struct Range {
        GLint first = 0;
        GLsizei count = 0;
    };
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, texture_ = 0;
    GLuint plain_ = 0, textured_ = 0;  // programs
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    Range plainRange_, texturedRange_, transparentRange_;
    GLsizei indexCount_ = 0;
    int width_, height_, samples_;
};

}  // namespace bench
