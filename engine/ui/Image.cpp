/*
 * Turns an image into quads. AppendQuads takes the tinted colour, lets VisibleRect narrow the
 * rectangle and its texture range, and then emits a single quad, or up to nine for a rounded
 * rectangle. A picture takes precedence over the shape. Aspect fitting comes before filling, so
 * the fill amount is a share of the fitted picture, not of the whole element.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/ShapeTextures.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
    // Without a picture, or with an empty one, the present size stays.
    if (!picture_ || picture_->Empty()) return;
    RectTransform::Of(gameObject()).SetSize({static_cast<float>(picture_->width), static_cast<float>(picture_->height)});
}

// The part of r that shows, with the matching part of the texture.
Rect Image::VisibleRect(const Rect& full, Vector4& uv) const {
    Rect r = full;
    // Fits by shrinking one side and centring: a square picture in a 200 x 100 rect has 2 > 1, so
    // the width becomes 100 and x moves by 50. The uv stays whole here because nothing is cut off.
    // The size tests keep the ratio from dividing by zero.
    if (picture_ && preserveAspect && !picture_->Empty() && r.width > 0 && r.height > 0) {
        const float aspect = static_cast<float>(picture_->width) / picture_->height;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    const float f = fillAmount_;
    const bool fromEnd = fillOrigin == FillOrigin::End;
    // The rect and the uv lose the same share, so the texture is cropped and not squeezed. With f
    // = 0.25 from the end, a 100 wide rect keeps its last 25 units and uv.x moves from 0 to 0.75.
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * f;
        if (fromEnd) {
            r.x += r.width - w;
            uv.x = uv.z - (uv.z - uv.x) * f;
        } else {
            uv.z = uv.x + (uv.z - uv.x) * f;
        }
        r.width = w;
    } else if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * f;
        if (fromEnd) {
            r.y += r.height - h;
            uv.y = uv.w - (uv.w - uv.y) * f;
        } else {
            uv.w = uv.y + (uv.w - uv.y) * f;
        }
        r.height = h;
    }
    return r;
}

void Image::AppendQuads(const UiPlacement& where, std::vector<UiQuad>& out) {
    const Color c = drawColor();
    if (c.a <= 0) return;
    Vector4 uv{0, 0, 1, 1};
    if (picture_) {
        const Rect r = VisibleRect(where.rect, uv);
        AppendRect(where, r, uv, picture_.get(), c, out);
        return;
    }
    // A rounded bar keeps round ends while it fills, so it is shortened rather than cut.
    if (shape == ImageShape::RoundedRect) {
        const Rect r = VisibleRect(where.rect, uv);
        AppendRoundedRect(where, r, c, out);
        return;
    }
    const Rect r = VisibleRect(where.rect, uv);
    // Measured on the full rect, not the filled part, so the radius does not change while the
    // image fills. The larger axis scale decides, or an unevenly scaled element would get a
    // texture sized for its smaller side.
    const float pixelRadius = std::min(where.rect.width, where.rect.height) * 0.5f *
                              std::max(where.toScreen.ScaleX(), std::fabs(where.toScreen.ScaleY()));
    switch (shape) {
        case ImageShape::Rect: AppendRect(where, r, uv, nullptr, c, out); break;
        case ImageShape::Circle: AppendRect(where, r, uv, &detail::DiscTexture(pixelRadius), c, out); break;
        case ImageShape::Ring: {
            const float outer = std::min(where.rect.width, where.rect.height) * 0.5f;
            // The hole as a share of the outer radius: outer 50 with thickness 12 gives 38 / 50 =
            // 0.76. A thickness of 50 or more gives 0, no hole.
            const float inner = outer > 0 ? std::max(0.0f, outer - ringThickness) / outer : 0.0f;
            AppendRect(where, r, uv, &detail::RingTexture(pixelRadius, inner), c, out);
            break;
        }
        case ImageShape::RoundedRect: break;
    }
}

// Nine pieces: the corners are quarters of a disc, the edges and the middle stretch the disc's
// centre lines, so the whole shape is one texture and one draw.
void Image::AppendRoundedRect(const UiPlacement& where, Rect r, Color color, std::vector<UiQuad>& out) const {
    // Half the shorter side is the limit that keeps the cut positions below in rising order. A bar
    // 40 high that is filled to a width of 10 therefore gets radius 5.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0) {
        AppendRect(where, r, {0.5f, 0.5f, 0.5f, 0.5f}, nullptr, color, out);
        return;
    }
    const float pixelRadius = radius * std::max(where.toScreen.ScaleX(), std::fabs(where.toScreen.ScaleY()));
    const engine::Image* disc = &detail::DiscTexture(pixelRadius);
    // A 100 wide rect at x = 0 with radius 24 is cut at 0, 24, 76 and 100. The same us table
    // serves rows and columns, since the disc is symmetric.
    const float xs[4] = {r.xMin(), r.xMin() + radius, r.xMax() - radius, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + radius, r.yMax() - radius, r.yMax()};
    const float us[4] = {0, 0.5f, 0.5f, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect piece = Rect::MinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
            AppendRect(where, piece, {us[col], us[row], us[col + 1], us[row + 1]}, disc, color, out);
        }
}

}  // namespace engine::ui
