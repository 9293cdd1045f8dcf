/*
 * Checks line breaking, measuring and drawing of text in Chinese, Latin and a mix of both. Layout
 * tests set a string and a box, then read the line count and the preferred size in canvas units.
 * Drawing tests collect the quads and check them in screen pixels; they need a real font, while
 * the layout rules must also hold with the approximate metrics. Widths are compared with a
 * tolerance, since glyph advances depend on the font in use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollector.h"
#include "engine/ui/detail/ApproximateMetrics.h"

namespace engine::ui::test {
namespace {

class TextTest : public UiTest {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas("hud");
        RectTransform& rt = RectTransform::Create("label", canvas);
        rt.SetRect({0, 0}, {100, 100}, {1000, 200});
        rt.SetPivot({0, 0});
        rect = &rt;
        text = &rt.gameObject().AddComponent<Text>();
        // Expected widths build on this size: a full-width Chinese glyph takes about 40 canvas
        // units.
        text->fontSize = 40;
    }
    RectTransform* rect = nullptr;
    Text* text = nullptr;
};

TEST_F(TextTest, ChineseWrapsBetweenCharacters) {
    // Chinese glyphs are one em wide: 4.25 em hold four a line.
    rect->SetSizeDelta({170, 200});
    text->SetText("一二三四五六七八九十");
    // Ten glyphs at four a line make 4 + 4 + 2. Without wrapping they form one line of about 10 *
    // 40 = 400.
    EXPECT_EQ(text->lineCount(), 3);
    text->wrap = false;
    EXPECT_EQ(text->lineCount(), 1);
    EXPECT_NEAR(text->preferredSize().x, 400, 400 * 0.05f);
}

TEST_F(TextTest, LatinWrapsAtSpacesNotInsideWords) {
    text->wrap = false;
    text->SetText("alpha beta");
    const float full = text->preferredSize().x;
    text->SetText("alpha");
    const float word = text->preferredSize().x;
    // Wrapping is off while both widths are measured. The box chosen below lies halfway between
    // them, which fits the first word but not the whole string only if this holds.
    ASSERT_GT(full, word);
    text->wrap = true;
    text->SetText("alpha beta");
    rect->SetSizeDelta({(full + word) * 0.5f, 200});
    EXPECT_EQ(text->lineCount(), 2);
    // The widest line is now a single word, so the space at the break must not count towards the
    // width.
    EXPECT_NEAR(text->preferredSize().x, word, 1.0f);
}

TEST_F(TextTest, MixedChineseAndLatinLineBreaksAndMeasures) {
    text->wrap = false;
    text->SetText("关卡 12\n游戏胜利");
    // Wrapping is off, so the second line comes from the newline alone.
    EXPECT_EQ(text->lineCount(), 2);
    const Vector2 size = text->preferredSize();
    EXPECT_NEAR(size.x, 160, 160 * 0.05f);  // the longer line: four Chinese glyphs
    EXPECT_GT(size.y, 2 * 40 * 0.9f);
}

TEST_F(TextTest, MeasuredSizeInCanvasUnitsHardlyChangesWithTheScreen) {
    text->wrap = false;
    text->SetText("获得 +50 金币");
    const Vector2 big = text->preferredSize();
    Screen::SetResolution(540, 960);
    const Vector2 small = text->preferredSize();
    // preferredSize is in canvas units, so half the resolution must not halve it. The tolerance
    // leaves room for glyphs being measured at a different pixel size.
    EXPECT_NEAR(small.x, big.x, big.x * 0.08f);
}

TEST_F(TextTest, MalformedUtf8StillLaysOut) {
    // The bytes 0xFF and 0xFE cannot occur in valid UTF-8. The decoder has to step over them and
    // still reach the character that follows.
    text->SetText(std::string("ok\xff\xfe") + "好");
    EXPECT_EQ(text->lineCount(), 1);
    EXPECT_GT(text->preferredSize().x, 0);
}

TEST(ApproximateMetricsTest, WithoutAFontChineseStillWrapsAndIsWiderThanLatin) {
    // Headless machines may have no font: layout must still break lines sensibly.
    auto& metrics = detail::ApproximateMetrics::Instance();
    TextSettings settings;
    settings.size = 40;
    // At size 40 a width of 170 again holds four glyphs a line. The zero height does not cut any
    // lines off.
    const TextLayout chinese = LayoutText("一二三四五六七八九十", settings, {170, 0}, metrics);
    EXPECT_EQ(chinese.LineCount(), 3);
    const TextLayout latin = LayoutText("abcdefghij", settings, {0, 0}, metrics);
    EXPECT_LT(latin.size.x, LayoutText("一二三四五六七八九十", settings, {0, 0}, metrics).size.x);
}

// Skipping inside SetUp keeps the test body from running, so the glyph checks below can rely on a
// font being there.
class TextDrawTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        if (!text->font()) GTEST_SKIP() << "no font with Chinese glyphs installed";
    }
    std::vector<UiQuad> Draw() {
        std::vector<UiQuad> quads;
        UiCollector::Collect(quads);
        return quads;
    }
};

TEST_F(TextDrawTest, EachVisibleGlyphIsOneQuadInsideTheBox) {
    text->SetText("开始 Go");
    text->alignment = TextAnchor::MiddleCenter;
    const auto quads = Draw();
    // Five characters but four quads, because the space draws nothing.
    ASSERT_EQ(quads.size(), 4u);
    const Rect box = rect->ScreenRect();
    for (const UiQuad& q : quads) {
        EXPECT_NE(q.texture, nullptr);
        EXPECT_GE(q.x, box.xMin());
        EXPECT_LE(q.x + q.width, box.xMax());
        EXPECT_GE(q.y, box.yMin());
        EXPECT_LE(q.y + q.height, box.yMax());
    }
}

TEST_F(TextDrawTest, GlyphsAreRasterisedAtTheScreenSize) {
    text->SetText("满");
    // Using at(0) makes an empty result fail with an exception instead of reading past the end of
    // the vector.
    const float bigHeight = Draw().at(0).height;
    Screen::SetResolution(540, 960);
    const float smallHeight = Draw().at(0).height;
    // Half the scale gives half the height in pixels; the allowance of 2 covers rounding to whole
    // pixels.
    EXPECT_NEAR(smallHeight, bigHeight * 0.5f, 2.0f);
}

TEST_F(TextDrawTest, ColourAndEffectsReachTheQuads) {
    text->SetText("A");
    text->SetColor(Color::red());
    EXPECT_EQ(Draw().at(0).color, Color::red());
    text->effect = TextEffect::Shadow;
    // A shadow adds one copy of the glyph and an outline four, which with the glyph itself makes 2
    // and 5 quads.
    EXPECT_EQ(Draw().size(), 2u);
    text->effect = TextEffect::Outline;
    EXPECT_EQ(Draw().size(), 5u);
    // The outline is still switched on here, so a clear text colour must suppress the effect
    // copies along with the glyph.
    text->SetColor(Color::clear());
    EXPECT_TRUE(Draw().empty());
}

}  // namespace
}  // namespace engine::ui::test
