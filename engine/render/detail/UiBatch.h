// Turns the overlay quads into triangles, two per quad in painting order, and groups runs that
// share a texture into one draw. Quads painted before an opaque one that covers the whole screen
// cannot be seen and are left out: a screen stacked over another (a menu over its backdrop)
// would otherwise be filled twice. Pure CPU work, so it is tested without GL.
#pragma once
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine::detail {

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
};

struct UiBatch {
    std::vector<UiVertex> vertices;  // six per quad
    struct Run {
        const Image* texture;  // nullptr: plain colour
        int firstVertex;
        int vertexCount;
    };
    std::vector<Run> runs;
    bool hidesScreen = false;  // an opaque quad covers the whole screen: nothing under it is seen

    // `width` x `height`: the screen in the quads' pixels.
    void Build(const std::vector<UiQuad>& quads, int width, int height);
};

}  // namespace engine::detail
