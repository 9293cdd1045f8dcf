/*
 * Checks a slider's value rules, its fill graphic, its change event and its handling of presses.
 * The fixture builds the usual hierarchy: a track that receives presses, a stretched fill area and
 * a fill whose anchors the slider moves. The track runs from x 100 to 1100, so a fraction of the
 * range maps to that fraction of 1000 pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Slider.h"

namespace engine::ui::test {
namespace {

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        GameObject& canvas = MakeCanvas("hud");
        RectTransform& root = RectTransform::Create("bar", canvas);
        root.SetRect({0, 0}, {100, 100}, {1000, 40});
        root.SetPivot({0, 0});
        root.gameObject().AddComponent<Image>().SetColor(Color::black());  // the track, takes the presses
        slider = &root.gameObject().AddComponent<Slider>();
        RectTransform& area = RectTransform::Create("Fill Area", root.gameObject());
        area.Stretch();
        fill = &RectTransform::Create("Fill", area.gameObject());
        fill->Stretch();
        fill->gameObject().AddComponent<Image>();
        slider->fillRect = fill;
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
};

struct ClampCase {
    float min, max, set, expected;
};

TEST_F(SliderTest, ValueIsClampedToTheRange) {
    // One slider goes through all the rows, so the range is set before the value each time, and
    // the message names the row that failed.
    for (const ClampCase c : {ClampCase{0, 1, 2, 1}, ClampCase{0, 1, -1, 0}, ClampCase{0, 3600, 1800, 1800},
                              ClampCase{0, 1000, 1000, 1000}, ClampCase{0, 1000, 1004, 1000},
                              ClampCase{10, 20, 0, 10}}) {
        slider->SetRange(c.min, c.max);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(SliderTest, NarrowingTheRangePullsTheValueIn) {
    slider->SetRange(0, 1000);
    slider->SetValue(900);
    // Changing a limit must re-clamp the stored value at once, without another SetValue: 900 drops
    // to 500, and later 100 rises to 200.
    slider->SetMaxValue(500);
    EXPECT_FLOAT_EQ(slider->value(), 500);
    slider->SetValue(100);
    slider->SetMinValue(200);
    EXPECT_FLOAT_EQ(slider->value(), 200);
}

TEST_F(SliderTest, WholeNumbersRound) {
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(SliderTest, NotANumberIsReadAsTheMinimum) {
    slider->SetRange(2, 5);
    // NaN compares false with everything, so a plain clamp can let it through and it would spread
    // into the fill's anchors.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 2);
}

TEST_F(SliderTest, FillShowsTheValue) {
    slider->SetRange(0, 3600);
    slider->SetValue(900);
    // 900 of 3600 is a quarter, so the fill is 250 of 1000 pixels wide and its right anchor sits
    // at 0.25.
    EXPECT_NEAR(fill->ScreenRect().width, 250, 1e-3f);
    EXPECT_EQ(fill->anchorMax(), (Vector2{0.25f, 1}));
    slider->direction = SliderDirection::RightToLeft;
    // The direction is assigned directly, so the fill is refreshed by hand. Filling from the right
    // end it starts at 1100 - 250 = 850.
    slider->UpdateVisuals();
    EXPECT_NEAR(fill->ScreenRect().x, 850, 1e-3f);
}

TEST_F(SliderTest, ValueChangedIsCalledOnlyForRealChanges) {
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(7);
    slider->SetValueWithoutNotify(0.2f);
    // The repeated 0.5 is silent, 7 is reported as the clamped 1, and the last call changes the
    // value without an event.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(SliderTest, ProgressBarIgnoresPressesUntilMadeInteractable) {
    slider->SetRange(0, 100);
    Click({600, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetInteractable(true);
    // The press alone sets the value, before any release: (600 - 100) / 1000 is half of the range.
    // The button stays down for the moves below, and a drag far past the end stops at the maximum.
    MouseDown({600, 120});
    EXPECT_NEAR(slider->value(), 50, 1e-3f);
    Input::InjectMouseMove({850, 120});
    engine.Step();
    EXPECT_NEAR(slider->value(), 75, 1e-3f);
    Input::InjectMouseMove({5000, 120});
    engine.Step();
    EXPECT_FLOAT_EQ(slider->value(), 100);
}

}  // namespace
}  // namespace engine::ui::test
