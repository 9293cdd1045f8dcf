/*
 * Checks text layout in two ways: with fixed metrics, where positions can be worked out by hand
 * and compared exactly, and with a real system font, where tolerances are needed. A layout is a
 * list of placed glyphs, each with its line, x and baseline, and heights count upwards from the
 * bottom of the box. For a real font, AppendQuads then turns the layout into textured quads that
 * point into an atlas page. The fixture tests skip when no suitable font is installed.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

// Latin 10 px, CJK 20 px, space 5 px; lines 30 px with the baseline 24 px down.
class FixedMetrics : public GlyphMetrics {
public:
    // The 0x2E80 cut-off takes in CJK punctuation such as U+3002, so the Chinese full stop is 20
    // px wide too.
    float Advance(char32_t c, int) override { return c == U' ' ? 5 : c >= 0x2E80 ? 20 : 10; }
    float Kerning(char32_t, char32_t, int) override { return 0; }
    float LineHeight(int) override { return 30; }
    float Ascent(int) override { return 24; }
};

// Sized by LineCount rather than by the glyphs, so an empty line shows up as an empty string.
// Spaces get no glyph, which is why an expected line reads "worldfoo".
std::vector<std::u32string> Lines(const TextLayout& layout) {
    std::vector<std::u32string> lines(layout.LineCount());
    for (const PlacedGlyph& g : layout.glyphs) lines[g.line].push_back(g.codepoint);
    return lines;
}

}  // namespace

TEST(TextLayout, BreaksLinesAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
    struct Case {
        const char* name;
        const char* text;
        bool wrap;
        std::vector<std::u32string> lines;
        std::vector<float> widths;
    };
    // The box is 100 px wide and a line of exactly 100 still fits. "hello" is 50 and "hello world"
    // would be 105, so it breaks there; "world foo" is 50 + 5 + 30 = 85. The full stop may not
    // start a line, so it takes the character before it down with it: 80 and 40. "\r\n" is one
    // break, not two.
    const Case cases[] = {
        {"at the last space that fits", "hello world foo", true, {U"hello", U"worldfoo"}, {50, 85}},
        {"between CJK characters", "关卡关卡关卡", true, {U"关卡关卡关", U"卡"}, {100, 20}},
        {"closing punctuation stays with its character", "关卡关卡关。", true, {U"关卡关卡", U"关。"}, {80, 40}},
        {"a word wider than the box", "abcdefghijklmno", true, {U"abcdefghij", U"klmno"}, {100, 50}},
        {"explicit line breaks, empty lines kept", "a\n\r\nb", true, {U"a", U"", U"b"}, {10, 0, 10}},
        {"empty text is one empty line", "", true, {U""}, {0}},
        {"no wrapping when turned off", "hello world foo", false, {U"helloworldfoo"}, {140}},
        {"mixed Latin and CJK", "Go 关卡 now!", true, {U"Go关卡", U"now!"}, {65, 40}},
    };
    FixedMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings settings;
        settings.wrap = c.wrap;
        TextLayout layout = LayoutText(c.text, settings, {100, 200}, metrics);
        EXPECT_EQ(Lines(layout), c.lines);
        EXPECT_EQ(layout.lineWidths, c.widths);
        EXPECT_EQ(layout.size.y, 30.0f * c.lines.size());
    }
}

TEST(TextLayout, AlignsLinesInTheBoxIgnoringTrailingSpaces) {
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float firstX;
        float firstBaseline;  // from the bottom of the box
    };
    // "hi" is 20 px; its three trailing spaces would make it 35 and shift the centred and
    // right-aligned x. Two lines are 60 px high, so centred in 100 the block's top is at 80 and
    // the first baseline at 80 - 24 = 56.
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 0, 100 - 24},
        {TextAlign::Center, TextVerticalAlign::Middle, (100 - 20) / 2.0f, (100 + 60) / 2.0f - 24},
        {TextAlign::Right, TextVerticalAlign::Bottom, 100 - 20, 60 - 24},
    };
    FixedMetrics metrics;
    for (const Case& c : cases) {
        TextSettings settings;
        settings.align = c.align;
        settings.verticalAlign = c.vertical;
        TextLayout layout = LayoutText("hi   \nthere", settings, {100, 100}, metrics);
        ASSERT_EQ(layout.LineCount(), 2);
        EXPECT_EQ(layout.glyphs.front().x, c.firstX);
        EXPECT_EQ(layout.glyphs.front().baseline, c.firstBaseline);
        EXPECT_EQ(layout.glyphs.back().baseline, c.firstBaseline - 30);
    }
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // Skipping in SetUp keeps the test body from running, so the tests can use font without a
        // null check.
        if (!font) GTEST_SKIP() << "no font with Chinese glyphs on this machine (fonts-wqy-microhei)";
    }
    std::shared_ptr<Font> font;
};

TEST_F(FontTest, SystemFontHasChineseAndLatinGlyphs) {
    for (char32_t c : {U'关', U'卡', U'金', U'币', U'A', U'z', U'0'}) EXPECT_TRUE(font->HasGlyph(c)) << static_cast<unsigned>(c);
}

TEST_F(FontTest, MeasuringChineseGivesWidthWithoutAnyGl) {
    Vector2 one = font->MeasureText("关", 32);
    Vector2 two = font->MeasureText("关卡", 32);
    EXPECT_GT(one.x, 0);
    EXPECT_NEAR(two.x, 2 * one.x, 2);
    EXPECT_GT(two.y, 0);
    EXPECT_GT(font->MeasureText("关卡", 64).x, two.x * 1.8f);
}

TEST_F(FontTest, DistinctCharactersGetDistinctGlyphBitmaps) {
    TextLayout layout = font->Layout("关卡", TextSettings{}, {400, 100});
    std::vector<UiQuad> quads;
    font->AppendQuads(layout, {0, 0}, Color::white(), quads);
    ASSERT_EQ(quads.size(), 2u);
    // Cuts the glyph's alpha out of its atlas page. uvRect holds left, bottom, right and top with
    // v upwards, while image rows count from the top, so v from 0.5 to 0.75 on a page 100 high is
    // rows 25 to 50.
    auto bitmap = [&](const UiQuad& q) {
        const Image& page = *q.texture;
        const int x0 = static_cast<int>(q.uvRect.x * page.width), x1 = static_cast<int>(q.uvRect.z * page.width);
        const int top = static_cast<int>((1 - q.uvRect.w) * page.height), bottom = static_cast<int>((1 - q.uvRect.y) * page.height);
        std::vector<std::uint8_t> alpha;
        int inked = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = x0; x < x1; ++x) {
                alpha.push_back(page.Row(y)[x * 4 + 3]);
                inked += alpha.back() > 128;
            }
        // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a lambda that returns
        // a value.
        EXPECT_GT(inked, 20) << "the glyph has ink";
        return alpha;
    };
    EXPECT_NE(bitmap(quads[0]), bitmap(quads[1]));
    EXPECT_LT(quads[0].x, quads[1].x);
    // The same character again reuses its atlas slot.
    std::vector<UiQuad> again;
    font->AppendQuads(font->Layout("卡", TextSettings{}, {400, 100}), {0, 0}, Color::white(), again);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].uvRect, quads[1].uvRect);
}

TEST_F(FontTest, GlyphsSitOnTheBaselineAndDescendersHangBelowIt) {
    TextSettings settings;
    settings.size = 40;
    TextLayout layout = font->Layout("Ag", settings, {400, 100});
    std::vector<UiQuad> quads;
    const Vector2 origin{10, 20};
    font->AppendQuads(layout, origin, Color::white(), quads);
    ASSERT_EQ(quads.size(), 2u);
    const float baseline = origin.y + layout.glyphs[0].baseline;
    EXPECT_NEAR(quads[0].y, baseline, 1.5f);            // 'A' stands on the baseline
    EXPECT_LT(quads[1].y, baseline - 4);                 // 'g' hangs below it
    EXPECT_GT(quads[0].y + quads[0].height, baseline + 20);  // and 'A' is tall
}

TEST_F(FontTest, WrappedChineseStaysInsideTheBox) {
    TextSettings settings;
    settings.size = 30;
    const char* text = "恭喜你完成了这一关，获得了三颗星星和一百金币！继续加油吧";
    TextLayout layout = font->Layout(text, settings, {200, 400});
    EXPECT_GE(layout.LineCount(), 3);
    for (float w : layout.lineWidths) EXPECT_LE(w, 200);
    std::set<int> lines;
    for (const PlacedGlyph& g : layout.glyphs) lines.insert(g.line);
    // As many different line numbers as lines means that wrapping left no line without a glyph.
    EXPECT_EQ(static_cast<int>(lines.size()), layout.LineCount());
}

TEST(FontOpen, UnreadableFilesAreRefusedWithoutCrashing) {
    EXPECT_EQ(Font::Open("/nonexistent/font.ttf"), nullptr);
    // This one can be read but is not a font, so it is the parsing that has to refuse it.
    EXPECT_EQ(Font::Open(SNIPER_SOURCE_DIR "/CMakeLists.txt"), nullptr);
}
