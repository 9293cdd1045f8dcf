/*
 * Build empties both lists, searches from the last quad back for one that hides the screen, and
 * emits geometry from that quad onwards. Each corner is turned about its quad's pivot here, so the
 * vertices hold final positions in the quads' pixels. Runs index into the one vertex list, so the
 * two lists belong together and are rebuilt together.
 */
#include "engine/render/detail/UiBatch.h"

#include <cmath>

namespace engine::detail {

namespace {

// A plain, unturned, fully opaque quad over every pixel of the screen. The slack forgives the
// rounding of a stretched canvas; it is far too small to uncover a pixel's centre.
bool HidesTheScreen(const UiQuad& q, int width, int height) {
    constexpr float kSlack = 0.01f;
    // Textured quads don't count, as their picture may have see-through pixels. Whole turns do:
    // fmod gives 0 for 360 and -720 alike.
    return q.texture == nullptr && q.color.a >= 1 && std::fmod(q.rotation, 360.0f) == 0 && q.x <= kSlack &&
           q.y <= kSlack && q.x + q.width >= static_cast<float>(width) - kSlack &&
           q.y + q.height >= static_cast<float>(height) - kSlack;
}

}  // namespace

void UiBatch::Build(const std::vector<UiQuad>& quads, int width, int height) {
    vertices.clear();
    runs.clear();
    std::size_t first = 0;
    hidesScreen = false;
    // Backwards, so that the topmost hiding quad wins; it is itself still drawn.
    for (std::size_t i = quads.size(); i-- > 0;)
        if (HidesTheScreen(quads[i], width, height)) {
            first = i;
            hidesScreen = true;
            break;
        }
    vertices.reserve((quads.size() - first) * 6);
    for (std::size_t i = first; i < quads.size(); ++i) {
        const UiQuad& q = quads[i];
        // Skipped before the run check, so an invisible quad never splits a run.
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
