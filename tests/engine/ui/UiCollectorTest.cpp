/*
 * Checks the list of quads that the UI hands to the renderer: their paint order, pixel rectangle,
 * colour, texture and texture coordinates. Tests build canvases and images, collect into a fresh
 * vector and inspect the result, mostly without running a frame. The order of the list is the
 * paint order, so later quads cover earlier ones. One test goes through SceneRenderer instead, to
 * show that the same quads arrive in a render frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UiCollector.h"

namespace engine::ui::test {
namespace {

class UiCollectorTest : public UiTest {
protected:
    std::vector<UiQuad> Draw() {
        std::vector<UiQuad> quads;
        UiCollector::Collect(quads);
        return quads;
    }
    // Reduces the quads to their colours in paint order, so giving each image its own colour is
    // enough to check the order.
    std::vector<Color> Colours() {
        std::vector<Color> out;
        for (const UiQuad& q : Draw()) out.push_back(q.color);
        return out;
    }
};

const Color kRed = Color::red(), kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

TEST_F(UiCollectorTest, PaintsCanvasesBySortOrderThenParentsBeforeChildren) {
    // The canvas with the higher order is created first on purpose, so creation order alone would
    // give the wrong result. Within the lower canvas the child comes before its parent's next
    // sibling.
    GameObject& top = MakeCanvas("top", 5);
    GameObject& bottom = MakeCanvas("bottom", 0);
    MakeImage(top, "t", {100, 100}, {10, 10}).SetColor(kBlue);
    Image& parent = MakeImage(bottom, "p", {100, 100}, {10, 10});
    parent.SetColor(kRed);
    MakeImage(parent.gameObject(), "child", {5, 5}, {10, 10}).SetColor(kGreen);
    MakeImage(bottom, "sibling", {100, 100}, {10, 10}).SetColor(kGrey);
    EXPECT_EQ(Colours(), (std::vector<Color>{kRed, kGreen, kGrey, kBlue}));
}

TEST_F(UiCollectorTest, CanvasesReachTheFramesTheSceneRendererBuilds) {
    GameObject& canvas = MakeCanvas("ui");
    MakeImage(canvas, "box", {540, 960}, {200, 100}).SetColor(kGreen);
    RenderFrame frame;
    // Build has to gather the UI by itself, since nothing here calls the collector.
    SceneRenderer::Current().Build(frame);
    ASSERT_EQ(frame.ui.size(), 1u);
    EXPECT_EQ(frame.ui[0].color, kGreen);
}

TEST_F(UiCollectorTest, HiddenDisabledAndTransparentGraphicsDrawNothing) {
    GameObject& canvas = MakeCanvas("ui");
    MakeImage(canvas, "inactive", {100, 100}, {10, 10}).gameObject().SetActive(false);
    MakeImage(canvas, "disabled", {100, 100}, {10, 10}).SetEnabled(false);
    MakeImage(canvas, "clear", {100, 100}, {10, 10}).SetColor(Color::clear());
    GameObject& hiddenCanvas = MakeCanvas("hidden");
    MakeImage(hiddenCanvas, "x", {100, 100}, {10, 10});
    // Disabling the Canvas component hides everything under it, although its image is itself
    // active and opaque.
    hiddenCanvas.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(UiCollectorTest, QuadsArePixelsOfTheCurrentScreen) {
    GameObject& canvas = MakeCanvas("ui");
    MakeImage(canvas, "box", {540, 960}, {200, 100});
    Screen::SetResolution(540, 960);
    const UiQuad q = Draw().at(0);
    // The image's left edge is 540 - 100 = 440 and its bottom 960 - 50 = 910 in canvas units; at
    // scale 0.5 that is 220 and 455.
    EXPECT_FLOAT_EQ(q.x, 220);
    EXPECT_FLOAT_EQ(q.y, 455);
    EXPECT_FLOAT_EQ(q.width, 100);
    EXPECT_FLOAT_EQ(q.height, 50);
    // A plain rectangle carries no texture, just its colour.
    EXPECT_EQ(q.texture, nullptr);
}

TEST_F(UiCollectorTest, TurnedImageKeepsItsSizeAndTurnsAboutItsPivot) {
    GameObject& canvas = MakeCanvas("ui");
    Image& wheel = MakeImage(canvas, "wheel", {540, 960}, {400, 400});
    wheel.transform().SetLocalEulerAngles({0, 0, -30});
    const UiQuad q = Draw().at(0);
    EXPECT_NEAR(q.rotation, -30, 1e-3f);
    EXPECT_EQ(q.pivot, (Vector2{540, 960}));
    // The quad keeps the unrotated size and carries angle and pivot separately. The box around the
    // turned image would be about 546 wide, and using that would enlarge the picture.
    EXPECT_FLOAT_EQ(q.width, 400);
}

// Three columns of 40, 520 and 40 by three rows of 40, 320 and 40. Matching the full area of
// 240000 shows that the pieces leave no gaps and do not overlap, which would show on a translucent
// panel.
TEST_F(UiCollectorTest, RoundedRectIsNineQuadsOfOneTextureCoveringTheRect) {
    GameObject& canvas = MakeCanvas("ui");
    Image& panel = MakeImage(canvas, "panel", {540, 960}, {600, 400});
    panel.shape = ImageShape::RoundedRect;
    panel.cornerRadius = 40;
    const auto quads = Draw();
    ASSERT_EQ(quads.size(), 9u);
    float area = 0;
    for (const UiQuad& q : quads) {
        EXPECT_EQ(q.texture, quads[0].texture);
        EXPECT_NE(q.texture, nullptr);
        area += q.width * q.height;
    }
    EXPECT_NEAR(area, 600.0f * 400.0f, 1.0f);
    EXPECT_FLOAT_EQ(quads[0].width, 40);  // the lower-left corner
}

TEST_F(UiCollectorTest, CornerRadiusNeverExceedsHalfTheShorterSide) {
    GameObject& canvas = MakeCanvas("ui");
    Image& pill = MakeImage(canvas, "pill", {540, 960}, {300, 60});
    pill.shape = ImageShape::RoundedRect;
    pill.cornerRadius = 500;
    const auto quads = Draw();
    // At a radius of 60 / 2 = 30 the middle row has no height left, so the number of quads is not
    // checked, just that there is a first one to read.
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads[0].width, 30);
    EXPECT_FLOAT_EQ(quads[0].height, 30);
}

TEST_F(UiCollectorTest, CircleAndRingUseMaskTextures) {
    GameObject& canvas = MakeCanvas("ui");
    Image& dot = MakeImage(canvas, "dot", {100, 100}, {50, 50});
    dot.shape = ImageShape::Circle;
    Image& ring = MakeImage(canvas, "ring", {300, 100}, {200, 200});
    ring.shape = ImageShape::Ring;
    ring.ringThickness = 20;
    const auto quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    ASSERT_NE(quads[0].texture, nullptr);
    ASSERT_NE(quads[1].texture, nullptr);
    // The qualified name is the pixel image; plain Image in this namespace is the UI component.
    const engine::Image& mask = *quads[1].texture;
    // The ring's centre is a hole, its rim is solid.
    EXPECT_EQ(mask.GetPixel(mask.width / 2, mask.height / 2).a, 0);
    // Sampled three pixels in from the edge, which lies within the ring's band and clear of its
    // soft border.
    EXPECT_GT(mask.GetPixel(mask.width / 2, 3).a, 0.9f);
    EXPECT_GT(quads[0].texture->GetPixel(quads[0].texture->width / 2, quads[0].texture->height / 2).a, 0.99f);
}

TEST_F(UiCollectorTest, FillAmountShowsPartOfTheImageFromItsOrigin) {
    GameObject& canvas = MakeCanvas("ui");
    auto picture = std::make_shared<engine::Image>(8, 8, Color::white());
    Image& bar = MakeImage(canvas, "bar", {500, 100}, {400, 20});
    bar.SetPicture(picture);
    bar.fillMethod = FillMethod::Horizontal;
    // The bar runs from x 300 to 700. A quarter of it is 100 pixels, and the texture is cut at the
    // same fraction, so the picture is cropped and not squeezed.
    bar.SetFillAmount(0.25f);
    UiQuad q = Draw().at(0);
    EXPECT_FLOAT_EQ(q.x, 300);
    EXPECT_FLOAT_EQ(q.width, 100);
    EXPECT_FLOAT_EQ(q.uvRect.z, 0.25f);
    EXPECT_EQ(q.texture, picture.get());
    // Filling from the far end keeps the last quarter: x is 700 - 100 = 600 and the texture starts
    // at 0.75.
    bar.fillOrigin = FillOrigin::End;
    q = Draw().at(0);
    EXPECT_FLOAT_EQ(q.x, 600);
    EXPECT_FLOAT_EQ(q.uvRect.x, 0.75f);
    // Amounts above 1 are clamped, and an amount of 0 yields no quad at all rather than one of
    // zero width.
    bar.SetFillAmount(7);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
    bar.SetFillAmount(0);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(UiCollectorTest, PreserveAspectFitsThePictureInsideTheRect) {
    GameObject& canvas = MakeCanvas("ui");
    Image& icon = MakeImage(canvas, "icon", {500, 500}, {400, 100});
    icon.SetPicture(std::make_shared<engine::Image>(20, 10));
    // The picture is 2:1 and the height of 100 is the tighter limit, so it is drawn 200x100.
    // Centred in the 400 wide rect it starts at 300 + 100 = 400.
    icon.preserveAspect = true;
    const UiQuad q = Draw().at(0);
    EXPECT_FLOAT_EQ(q.width, 200);
    EXPECT_FLOAT_EQ(q.height, 100);
    EXPECT_FLOAT_EQ(q.x, 400);
}

TEST_F(UiCollectorTest, MirroredImageFlipsTheTextureInsteadOfANegativeSize) {
    GameObject& canvas = MakeCanvas("ui");
    Image& arrow = MakeImage(canvas, "arrow", {500, 500}, {100, 50});
    arrow.SetPicture(std::make_shared<engine::Image>(4, 4));
    arrow.transform().SetLocalScale({1, -1, 1});
    const UiQuad q = Draw().at(0);
    EXPECT_GT(q.height, 0);
    // uvRect holds two corners, so swapping y and w turns the picture over while the height stays
    // positive.
    EXPECT_FLOAT_EQ(q.uvRect.y, 1);
    EXPECT_FLOAT_EQ(q.uvRect.w, 0);
}

TEST_F(UiCollectorTest, PressedTintReachesTheQuadColour) {
    GameObject& canvas = MakeCanvas("ui");
    Button& b = MakeButton(canvas, "b", {500, 500}, {100, 100}, nullptr);
    b.GetComponent<Image>()->SetColor(Color{1, 0.5f, 1, 1});
    // The button is left held down, since the tint applies just while it is pressed. It multiplies
    // the image's own colour channel by channel: 1 * 0.78 and 0.5 * 0.78 = 0.39.
    MouseDown({500, 500});
    const UiQuad q = Draw().at(0);
    EXPECT_NEAR(q.color.r, 0.78f, 1e-4f);
    EXPECT_NEAR(q.color.g, 0.39f, 1e-4f);
}

}  // namespace
}  // namespace engine::ui::test
