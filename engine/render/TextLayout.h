// Placing text in a box: lines broken at spaces and between CJK characters, aligned left, centre
// or right and top, middle or bottom. Only glyph metrics are needed, so layout (and measuring)
// works without GL; Font supplies the metrics and turns a layout into overlay quads.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextSettings {
    float size = 32;  // pixels
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;         // break lines that are wider than the box
    float lineSpacing = 1;    // times the font's line height
};

// Metrics at a whole pixel size.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float Advance(char32_t codepoint, int pixelSize) = 0;
    virtual float Kerning(char32_t previous, char32_t codepoint, int pixelSize) = 0;
    virtual float LineHeight(int pixelSize) = 0;
    virtual float Ascent(int pixelSize) = 0;  // baseline below the top of a line
};

struct PlacedGlyph {
    char32_t codepoint;
    float x;         // pen position from the left edge of the box
    float baseline;  // from the BOTTOM edge of the box, upwards
    int line;
};

struct TextLayout {
    int pixelSize = 0;
    std::vector<PlacedGlyph> glyphs;  // visible characters only (no spaces or line breaks)
    std::vector<float> lineWidths;
    Vector2 size;  // width of the widest line, height of all lines
    int LineCount() const { return static_cast<int>(lineWidths.size()); }
};

// Lays out UTF-8 text in a box of boxSize pixels (width used for wrapping and alignment).
TextLayout LayoutText(std::string_view utf8, const TextSettings& settings, Vector2 boxSize, GlyphMetrics& metrics);

}  // namespace engine
