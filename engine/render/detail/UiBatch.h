// Turns the overlay quads into triangles, two per quad in painting order, and groups runs that
// share a texture into one draw. Pure CPU work, so it is tested without GL.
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

    void Build(const std::vector<UiQuad>& quads);
};

}  // namespace engine::detail
