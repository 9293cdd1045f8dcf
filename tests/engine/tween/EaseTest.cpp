/*
 * Checks the easing curves through Evaluate. A table holds the expected traits of the curves, and
 * two tests walk it for end values, clamping, midpoint, range and direction; two more look closely
 * at the back curves and the bounce. Shapes are judged on evenly spaced samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Index i holds the value at progress i / 1000, with both ends included, so out[900] is the curve
// at 0.9.
std::vector<float> Samples(Ease ease) {
    std::vector<float> out;
    for (int i = 0; i <= 1000; ++i) out.push_back(Evaluate(ease, i / 1000.0f));
    return out;
}

struct Shape {
    Ease ease;
    bool leavesRange;   // runs outside 0 ... 1 on the way
    bool monotonic;
    float atHalf;       // expected value at t = 0.5
};

// The two flags are independent: OutBounce turns back yet stays inside the range. The back curves
// mirror each other, so their midpoints add up to one: 1 - (-0.0876975) = 1.0876975.
const Shape kShapes[] = {
    {Ease::Linear, false, true, 0.5f},
    {Ease::InQuad, false, true, 0.25f},
    {Ease::OutQuad, false, true, 0.75f},
    {Ease::InOutQuad, false, true, 0.5f},
    {Ease::InBack, true, false, -0.0876975f},
    {Ease::OutBack, true, false, 1.0876975f},
    {Ease::OutBounce, false, false, 0.765625f},
};

TEST(EaseTest, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(static_cast<int>(s.ease));
        EXPECT_EQ(Evaluate(s.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(s.ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(s.ease, -0.5f), 0.0f);  // out-of-range progress is clamped
        EXPECT_EQ(Evaluate(s.ease, 1.5f), 1.0f);
        EXPECT_NEAR(Evaluate(s.ease, 0.5f), s.atHalf, 1e-5f);
    }
}

TEST(EaseTest, CurvesHaveTheirShapes) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(static_cast<int>(s.ease));
        auto v = Samples(s.ease);
        auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        // Strict comparisons, because reaching 0 or 1 exactly still counts as inside the range.
        EXPECT_EQ(*lo < 0 || *hi > 1, s.leavesRange);
        if (s.monotonic) {
            EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
        }
    }
}

TEST(EaseTest, BackCurvesOvershootByTheUsualAmountAndSettle) {
    auto out = Samples(Ease::OutBack);
    float peak = *std::max_element(out.begin(), out.end());
    EXPECT_NEAR(peak, 1.1f, 0.01f);       // about 10 % past the end
    EXPECT_GT(out[900], 1.0f);            // still past it near the end ...
    EXPECT_LT(out[990], out[900]);        // ... and coming back onto it
    auto in = Samples(Ease::InBack);
    EXPECT_NEAR(*std::min_element(in.begin(), in.end()), -0.1f, 0.01f);
    EXPECT_LT(in[100], 0.0f);             // first moves the other way
}

TEST(EaseTest, OutBounceTouchesOneAtEachBounce) {
    // The bounces land where the standard curve lands them: 1/2.75, 2/2.75 and 2.5/2.75.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 2 / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 2.5f / 2.75f), 1.0f, 1e-5f);
    // Midway between the touches at 1/2.75 and 2/2.75 lies the bottom of the first dip.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-5f);
}

}  // namespace
