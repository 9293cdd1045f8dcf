// Glyph metrics without a font file, for measuring text where no font is installed (headless
// machines): Chinese, Japanese and Korean characters are one em wide, Latin letters a little
// over half. Close enough for layout and wrapping; nothing is drawn with them.
#pragma once
#include "engine/render/TextLayout.h"

namespace engine::ui::detail {

class ApproximateMetrics : public GlyphMetrics {
public:
    static ApproximateMetrics& Instance();

    float Advance(char32_t codepoint, int pixelSize) override;
    float Kerning(char32_t, char32_t, int) override { return 0; }
    float LineHeight(int pixelSize) override { return 1.2f * pixelSize; }
    float Ascent(int pixelSize) override { return 0.95f * pixelSize; }
};

}  // namespace engine::ui::detail
