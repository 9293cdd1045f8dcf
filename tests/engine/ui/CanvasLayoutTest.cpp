/*
 * Checks how anchors, pivots, offsets, scale and rotation become rectangles on the screen, and how
 * a canvas derives its scale factor from the resolution. The expected numbers rest on a 1080x1920
 * reference surface with y pointing up, where one canvas unit is one pixel. Tests build a canvas,
 * hang RectTransforms under it and read the rectangles straight back, with no engine step in
 * between. The resolution is shared state set through Screen, and changing it must move existing
 * objects without touching their canvas-space layout.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiTestSupport.h"

namespace engine::ui::test {
namespace {

// Compares with a small tolerance, because anchor fractions and the canvas scale can leave
// rounding errors that an exact Rect comparison would reject.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScaleCase {
    int width, height;
    ScreenMatch match;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing case, so it has
// to stay in the same namespace as ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.width << "x" << c.height << " -> " << c.expected; }

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorFollowsTheScreen) {
    const ScaleCase c = GetParam();
    Screen::SetResolution(c.width, c.height);
    Canvas& canvas = *MakeCanvas("ui").GetComponent<Canvas>();
    canvas.screenMatch = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f);
    // Canvas units times scale must give back the screen width in pixels, whichever match mode
    // chose the scale.
    EXPECT_NEAR(canvas.size().x * canvas.scaleFactor(), static_cast<float>(c.width), 1e-2f);
}

// With a 1080x1920 reference, 1080x2400 has the ratios 1 and 1.25: Expand takes the smaller,
// Shrink the larger. For 1920x1080 the ratios are 1.778 and 0.5625, so Expand gives 0.5625.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1080, 1920, ScreenMatch::MatchWidthOrHeight, 1.0f},
                                           ScaleCase{540, 960, ScreenMatch::MatchWidthOrHeight, 0.5f},
                                           // A taller phone: the geometric mean of 1 and 1.25.
                                           ScaleCase{1080, 2400, ScreenMatch::MatchWidthOrHeight, 1.118034f},
                                           ScaleCase{1080, 2400, ScreenMatch::Expand, 1.0f},
                                           ScaleCase{1080, 2400, ScreenMatch::Shrink, 1.25f},
                                           // A landscape desktop window keeps the whole portrait surface.
                                           ScaleCase{1920, 1080, ScreenMatch::Expand, 0.5625f}));

TEST_F(UiTest, SameLayoutCoversTheSameScreenShareAt540x960And1080x1920) {
    GameObject& canvas = MakeCanvas("ui");
    RectTransform& panel = RectTransform::Create("panel", canvas);
    panel.SetRect({0.5f, 1}, {0, -100}, {600, 200});  // pinned to the top centre
    RectTransform& label = RectTransform::Create("label", panel.gameObject());
    // The insets run left, bottom, right, top: x is 240 + 10, y is 1620 + 20, the width 600 - 10 -
    // 30 = 560 and the height 200 - 20 - 40 = 140.
    label.Stretch(10, 20, 30, 40);

    Screen::SetResolution(1080, 1920);
    ExpectRect(panel.ScreenRect(), {240, 1620, 600, 200});
    ExpectRect(label.ScreenRect(), {250, 1640, 560, 140});
    ExpectRect(panel.CanvasRect(), {240, 1620, 600, 200});

    // The scale drops to 0.5, so screen rectangles halve while CanvasRect and the local size keep
    // their values.
    Screen::SetResolution(540, 960);
    ExpectRect(panel.ScreenRect(), {120, 810, 300, 100});
    ExpectRect(label.ScreenRect(), {125, 820, 280, 70});
    ExpectRect(panel.CanvasRect(), {240, 1620, 600, 200});
    EXPECT_EQ(panel.rect().size(), (Vector2{600, 200}));
}

// With pivot (0, 1) the anchored position is the top left corner, so the box hangs down from y 300
// to 220. The local rect is measured from the pivot, which is why its y is -80.
TEST_F(UiTest, PivotIsThePointAtTheAnchoredPosition) {
    GameObject& canvas = MakeCanvas("ui");
    RectTransform& rt = RectTransform::Create("box", canvas);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({100, 300});
    rt.SetSizeDelta({50, 80});
    ExpectRect(rt.ScreenRect(), {100, 220, 50, 80});
    EXPECT_EQ(rt.ScreenPosition(), (Vector2{100, 300}));
    ExpectRect(rt.rect(), {0, -80, 50, 80});
}

TEST_F(UiTest, StretchedAnchorsFollowTheParentSize) {
    GameObject& canvas = MakeCanvas("ui");
    RectTransform& bar = RectTransform::Create("bar", canvas);
    bar.SetAnchors({0.25f, 0}, {0.75f, 0});
    bar.SetPivot({0.5f, 0});
    // On a stretched axis the size delta is added to the anchor span: 0.25 to 0.75 of 1080 is 540,
    // less 20 leaves 520. The centred pivot splits the loss, giving offsets of 10 and -10.
    bar.SetSizeDelta({-20, 100});
    ExpectRect(bar.ScreenRect(), {280, 0, 520, 100});
    EXPECT_EQ(bar.offsetMin(), (Vector2{10, 0}));
    EXPECT_EQ(bar.offsetMax(), (Vector2{-10, 100}));
}

TEST_F(UiTest, ScaleAndRotationTurnAboutThePivot) {
    GameObject& canvas = MakeCanvas("ui");
    RectTransform& rt = RectTransform::Create("wheel", canvas);
    rt.SetRect({0, 0}, {500, 500}, {200, 100});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({500, 500});
    rt.transform().SetLocalScale({2, 2, 1});
    ExpectRect(rt.ScreenRect(), {300, 400, 400, 200});
    // ScreenRect is the upright box around the turned shape, so 400x200 becomes 200x400 about the
    // same centre. The two points below swap sides: (690, 500) lay inside before the turn.
    rt.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(rt.ScreenRect(), {400, 300, 200, 400});
    EXPECT_TRUE(rt.ContainsScreenPoint({500, 690}));
    EXPECT_FALSE(rt.ContainsScreenPoint({690, 500}));
}

TEST_F(UiTest, SetSizeKeepsTheAnchors) {
    GameObject& canvas = MakeCanvas("ui");
    RectTransform& rt = RectTransform::Create("half", canvas);
    rt.SetAnchors({0, 0}, {0.5f, 1});
    // The anchors span 540x1920 here, so a width of 300 needs a size delta of -240. SetSize has to
    // work that out rather than store the size as the delta.
    rt.SetSize({300, 1000});
    EXPECT_EQ(rt.anchorMax(), (Vector2{0.5f, 1}));
    EXPECT_EQ(rt.size(), (Vector2{300, 1000}));
}

TEST_F(UiTest, ObjectWithoutRectTransformFillsItsParent) {
    GameObject& canvas = MakeCanvas("ui");
    RectTransform& panel = RectTransform::Create("panel", canvas);
    panel.SetRect({0, 0}, {0, 0}, {400, 300});
    // The group has no rectangle of its own, so the stretch below it must resolve against the
    // panel's 400x300 and not collapse to nothing.
    GameObject& group = GameObject::Create("group", &panel.gameObject());
    RectTransform& inner = RectTransform::Create("inner", group);
    inner.Stretch();
    ExpectRect(inner.ScreenRect(), {0, 0, 400, 300});
}

}  // namespace
}  // namespace engine::ui::test
