/*
 * Turns a local rectangle and its placement into one textured quad: an unrotated box, a pivot and
 * a turn.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <utility>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::AppendRect(const UiPlacement& where, Rect local, Vector4 uv, const engine::Image* texture, Color color,
                         std::vector<UiQuad>& out) {
    if (local.width <= 0 || local.height <= 0 || color.a <= 0) return;
    const Affine2D& m = where.toScreen;
    const float sx = m.ScaleX(), sy = m.ScaleY();
    if (sx == 0 || sy == 0) return;
    // A mirrored element (negative scale) shows the texture flipped instead of a negative height.
    float y0 = local.yMin() * sy, y1 = local.yMax() * sy;
    // With y from 10 to 30 and a scale of -2 the ends are -20 and -60; swapped, they give a height
    // of 40. Width needs no such step, as ScaleX is never negative.
    if (sy < 0) {
        std::swap(y0, y1);
        std::swap(uv.y, uv.w);
    }
    const Vector2 pivot = m.origin();
    UiQuad q;
    q.x = pivot.x + local.xMin() * sx;
    q.y = pivot.y + y0;
    q.width = local.width * sx;
    q.height = y1 - y0;
    q.rotation = m.RotationDegrees();
    q.pivot = pivot;
    q.color = color;
    q.texture = texture;
    q.uvRect = uv;
    out.push_back(q);
}

}  // namespace engine::ui
