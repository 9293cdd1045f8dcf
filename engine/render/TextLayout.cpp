/*
 * Turns UTF-8 text into positioned glyphs in two passes. The first decodes the text, splits it
 * into paragraphs and breaks these into index ranges; the second measures each range, aligns it
 * and places its visible characters. Both passes take widths from Measurer at the same rounded
 * pixel size, so what fitted while breaking also fits when placed. Lines are pointers and indexes
 * into the paragraphs, which must stay unchanged until the glyphs are out.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"

namespace engine {

namespace {

// U+3000 is the ideographic space. A no-break space (U+00A0) is not in the list, so it gives no
// break and is placed like a visible character.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line (it stays with the character before it).
bool IsClosing(char32_t c) {
    switch (c) {
        case U'，': case U'。': case U'、': case U'！': case U'？': case U'：': case U'；': case U'）':
        case U'》': case U'」': case U'』': case U'”': case U'’': case U'…': case U',': case U'.':
        case U'!': case U'?': case U':': case U';': case U')':
            return true;
        default:
            return false;
    }
}

// A break falls after spaces, not before them: in "a b" it is before the b. CJK text breaks on
// either side of a character, except before closing punctuation.
bool CanBreakBefore(const std::u32string& text, std::size_t i) {
    if (i == 0 || IsSpace(text[i]) || IsClosing(text[i])) return false;
    return IsSpace(text[i - 1]) || IsCjk(text[i]) || IsCjk(text[i - 1]);
}

struct Line {
    std::size_t begin, end;  // characters of the paragraph
};

class Measurer {
public:
    Measurer(GlyphMetrics& metrics, int px) : metrics_(metrics), px_(px) {}
    // Kerning against the previous character, then the character's own advance.
    float Advance(const std::u32string& t, std::size_t i, std::size_t lineBegin) {
        return Kern(t, i, lineBegin) + Width(t[i]);
    }
    float Kern(const std::u32string& t, std::size_t i, std::size_t lineBegin) {
        // The first character of a line gets no kerning, as its predecessor sits on the line
        // above.
        return i > lineBegin ? metrics_.Kerning(t[i - 1], t[i], px_) : 0.0f;
    }
    float Width(char32_t c) {
        if (c == U'\t') return 4 * metrics_.Advance(U' ', px_);
        return metrics_.Advance(c, px_);
    }
    // Width of [begin, end) without the spaces that hang at its end.
    float LineWidth(const std::u32string& t, Line line) {
        std::size_t end = line.end;
        while (end > line.begin && IsSpace(t[end - 1])) --end;
        float w = 0;
        for (std::size_t i = line.begin; i < end; ++i) w += Advance(t, i, line.begin);
        return w;
    }

private:
    GlyphMetrics& metrics_;
    int px_;
};

// Greedy line breaking of one paragraph.
void BreakParagraph(const std::u32string& t, float maxWidth, bool wrap, Measurer& m, std::vector<Line>& out) {
    // Each pass of the outer loop emits one line. With 10 pixels a character, no kerning and a
    // maxWidth of 50, "abc defg" overflows at the e (60 > 50) and goes back to the break before d:
    // [0, 4) is the first line, and the next begins at 4.
    std::size_t begin = 0;
    while (true) {
        float width = 0;
        std::size_t lastBreak = begin;
        std::size_t i = begin;
        bool broke = false;
        for (; i < t.size(); ++i) {
            if (i > begin && CanBreakBefore(t, i)) lastBreak = i;
            const float advance = m.Advance(t, i, begin);
            // The test i > begin puts at least one character on a line, so the loop advances even
            // if the box is narrower than a glyph. Spaces may run past the edge; LineWidth leaves
            // them out.
            if (wrap && i > begin && !IsSpace(t[i]) && width + advance > maxWidth) {
                // A word wider than the line has no break inside it and is cut at the character
                // that overflows.
                const std::size_t at = lastBreak > begin ? lastBreak : i;
                out.push_back({begin, at});
                begin = at;
                while (begin < t.size() && IsSpace(t[begin])) ++begin;
                broke = true;
                break;
            }
            width += advance;
        }
        if (!broke) {
            // An empty paragraph ends here too, as an empty range, so blank lines keep their
            // height.
            out.push_back({begin, t.size()});
            return;
        }
        if (begin >= t.size()) return;
    }
}

}  // namespace

TextLayout LayoutText(std::string_view utf8, const TextSettings& settings, Vector2 box, GlyphMetrics& metrics) {
    TextLayout layout;
    // Metrics exist for whole pixel sizes: 15.6 becomes 16, and zero or less becomes 1.
    layout.pixelSize = std::max(1, static_cast<int>(std::lround(settings.size)));
    const int px = layout.pixelSize;
    Measurer measure(metrics, px);

    // Paragraphs split at line breaks; "\r\n" counts once.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : DecodeUtf8(utf8)) {
        // Other control characters are dropped, so a lone "\r" vanishes without starting a line.
        if (c == U'\n') paragraphs.emplace_back();
        else if (c == U'\t' || c >= 0x20) paragraphs.back().push_back(c);
    }

    struct LaidLine {
        const std::u32string* text;
        Line line;
    };
    std::vector<LaidLine> lines;
    for (const auto& p : paragraphs) {
        std::vector<Line> broken;
        // A box without width turns wrapping off instead of cutting after every character.
        BreakParagraph(p, box.x, settings.wrap && box.x > 0, measure, broken);
        for (Line l : broken) lines.push_back({&p, l});
    }

    const float lineHeight = metrics.LineHeight(px) * settings.lineSpacing;
    const float ascent = metrics.Ascent(px);
    const float total = lineHeight * static_cast<float>(lines.size());
    float top = box.y;  // y of the top of the first line, from the bottom of the box
    // y runs upwards. For a box 100 high and 60 of text, top is 100, 80 or 60 for top, middle and
    // bottom. Text taller than the box sticks out.
    if (settings.verticalAlign == TextVerticalAlign::Middle) top = (box.y + total) * 0.5f;
    else if (settings.verticalAlign == TextVerticalAlign::Bottom) top = total;

    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        const std::u32string& t = *lines[n].text;
        const Line line = lines[n].line;
        const float width = measure.LineWidth(t, line);
        layout.lineWidths.push_back(width);
        layout.size.x = std::max(layout.size.x, width);
        float x = 0;
        if (settings.align == TextAlign::Center) x = (box.x - width) * 0.5f;
        else if (settings.align == TextAlign::Right) x = box.x - width;
        // With top 80, line height 20 and ascent 15, the second line's baseline is 80 - 20 - 15 =
        // 45.
        const float baseline = top - lineHeight * static_cast<float>(n) - ascent;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            x += measure.Kern(t, i, line.begin);
            // A space moves the pen but leaves no glyph.
            if (!IsSpace(t[i])) layout.glyphs.push_back({t[i], x, baseline, n});
            x += measure.Width(t[i]);
        }
    }
    layout.size.y = total;
    return layout;
}

}  // namespace engine
