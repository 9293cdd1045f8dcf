/*
 * Lays out a label at the pixel size it has on screen and turns it into quads, effect copies
 * before the text itself. Drawing and measuring scale the element's rectangle to pixels and share
 * one cached layout, so measuring and then drawing an unchanged label lays it out once. The public
 * fields may be written at any time, because each request compares them with the key the layout
 * was made from.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/detail/ApproximateMetrics.h"

namespace engine::ui {

namespace {

// Relies on the anchors being numbered row by row from the top, left to right: 5 gives 5 % 3 = 2,
// right, here and 5 / 3 = 1, middle, in VerticalAlignOf.
TextAlign AlignOf(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0: return TextAlign::Left;
        case 1: return TextAlign::Center;
        default: return TextAlign::Right;
    }
}

TextVerticalAlign VerticalAlignOf(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 0: return TextVerticalAlign::Top;
        case 1: return TextVerticalAlign::Middle;
        default: return TextVerticalAlign::Bottom;
    }
}

// The floor is per engine, like the screen it is meant for.
struct TextSizing {
    float minimum = 0;
};

}  // namespace

void Text::SetMinimumFontSize(float units) { Engine::Current().Service<TextSizing>().minimum = std::max(0.0f, units); }

float Text::MinimumFontSize() { return Engine::Current().Service<TextSizing>().minimum; }

float Text::shownFontSize() const { return std::max(fontSize, MinimumFontSize()); }

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    fontResolved_ = font_ != nullptr;
    // The key holds only the font's address, and a new font may land where a released one was, so
    // the cache is dropped here.
    cached_ = false;
}

Font* Text::font() const {
    // The label keeps the default font alive: released, it would be reopened every frame.
    if (!fontResolved_) {
        font_ = Font::Default();
        // Set even when Default() gives null, so a missing font is not looked up again until
        // SetFont.
        fontResolved_ = true;
    }
    return font_.get();
}

// The reference points at the one cached layout, which the next call with another key overwrites.
const TextLayout& Text::LayoutAt(Vector2 boxPixels, float pixelsPerUnit) const {
    Font* f = font();
    GlyphMetrics& metrics = f ? static_cast<GlyphMetrics&>(*f) : detail::ApproximateMetrics::Instance();
    // Rounded to whole pixels, at least 1: size 18 under a floor of 24 at scale 1.5 gives 36.
    LayoutKey key{text_,    std::max(1, static_cast<int>(std::lround(shownFontSize() * pixelsPerUnit))),
                  boxPixels, alignment, wrap, lineSpacing, &metrics};
    if (cached_ && key == cachedKey_) return cachedLayout_;
    TextSettings settings;
    settings.size = static_cast<float>(key.pixelSize);
    settings.align = AlignOf(alignment);
    settings.verticalAlign = VerticalAlignOf(alignment);
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    cachedLayout_ = LayoutText(text_, settings, boxPixels, metrics);
    cachedKey_ = std::move(key);
    cached_ = true;
    return cachedLayout_;
}

Vector2 Text::preferredSize() const {
    const UiPlacement p = PlacementOf(gameObject());
    // The lower limit keeps the divisions below finite for an element scaled to nothing.
    const float scale = std::max(1e-6f, std::fabs(p.toScreen.ScaleY()));
    const float scaleX = std::max(1e-6f, p.toScreen.ScaleX());
    const TextLayout& layout = LayoutAt({p.rect.width * scaleX, p.rect.height * scale}, scale);
    return {layout.size.x / scaleX, layout.size.y / scale};
}

int Text::lineCount() const {
    const UiPlacement p = PlacementOf(gameObject());
    const float scale = std::max(1e-6f, std::fabs(p.toScreen.ScaleY()));
    const float scaleX = std::max(1e-6f, p.toScreen.ScaleX());
    return LayoutAt({p.rect.width * scaleX, p.rect.height * scale}, scale).LineCount();
}

void Text::AppendQuads(const UiPlacement& where, std::vector<UiQuad>& out) {
    const Color c = drawColor();
    if (text_.empty() || c.a <= 0) return;
    Font* f = font();
    if (!f) return;
    const Affine2D& m = where.toScreen;
    const float sx = m.ScaleX(), sy = std::fabs(m.ScaleY());
    if (sx <= 0 || sy <= 0) return;
    const Rect& r = where.rect;
    const TextLayout& layout = LayoutAt({r.width * sx, r.height * sy}, sy);
    const Vector2 pivot = m.origin();
    // With a negative y scale the rectangle's top edge becomes the lower one: yMin -10 and yMax 30
    // at scale -1 give 10 and -30, so bottom is -30.
    const float bottom = std::min(r.yMin() * m.ScaleY(), r.yMax() * m.ScaleY());
    const Vector2 origin{pivot.x + r.xMin() * sx, pivot.y + bottom};
    const float rotation = m.RotationDegrees();

    if (effect != TextEffect::None && effectColor.a > 0) {
        const Color ec = effectColor.WithAlpha(effectColor.a * c.a);
        const Vector2 d{effectDistance.x * sx, effectDistance.y * sy};
        if (effect == TextEffect::Shadow) {
            f->AppendQuads(layout, origin + d, ec, out, rotation, pivot);
        } else {
            for (Vector2 o : {Vector2{d.x, d.y}, Vector2{-d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, -d.y}})
                f->AppendQuads(layout, origin + o, ec, out, rotation, pivot);
        }
    }
    f->AppendQuads(layout, origin, c, out, rotation, pivot);
}

}  // namespace engine::ui
