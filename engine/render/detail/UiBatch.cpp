#include "engine/render/detail/UiBatch.h"

#include <cmath>

namespace engine::detail {

void UiBatch::Build(const std::vector<UiQuad>& quads) {
    vertices.clear();
    runs.clear();
    vertices.reserve(quads.size() * 6);
    for (const UiQuad& q : quads) {
        if (q.width == 0 || q.height == 0 || q.color.a <= 0) continue;
        const float angle = q.rotation * kDeg2Rad;
        const float c = std::cos(angle), s = std::sin(angle);
        auto corner = [&](float x, float y, float u, float v) {
            const float dx = x - q.pivot.x, dy = y - q.pivot.y;
            return UiVertex{q.pivot.x + dx * c - dy * s, q.pivot.y + dx * s + dy * c, u, v,
                            q.color.r, q.color.g, q.color.b, q.color.a};
        };
        const UiVertex bl = corner(q.x, q.y, q.uvRect.x, q.uvRect.y);
        const UiVertex br = corner(q.x + q.width, q.y, q.uvRect.z, q.uvRect.y);
        const UiVertex tr = corner(q.x + q.width, q.y + q.height, q.uvRect.z, q.uvRect.w);
        const UiVertex tl = corner(q.x, q.y + q.height, q.uvRect.x, q.uvRect.w);
        if (runs.empty() || runs.back().texture != q.texture)
            runs.push_back({q.texture, static_cast<int>(vertices.size()), 0});
        vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
        runs.back().vertexCount += 6;
    }
}

}  // namespace engine::detail
