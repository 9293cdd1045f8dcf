// Quality that fits the machine: auto steps down when more frames miss the budget than it
// allows (one in two hundred), is not fooled by a one-off long frame or a short burst of them (a
// panel's first showing, a scene switch), steps up when there is room but never back to a level
// that missed, and fixed modes never move.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderQuality.h"

namespace {

using engine::QualityMode;
using engine::RenderQuality;

// Feeds seconds of frames at 60 a second; frameMs(i) is the i-th frame's time, from 1.
void Feed(RenderQuality& q, double seconds, const std::function<double(int)>& frameMs) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 1; i <= frames; ++i) q.ObserveFrame(frameMs(i));
}

// `ms` each, with every `every`-th frame a hitch of 180 ms.
std::function<double(int)> Steady(double ms, int every = 0) {
    return [=](int i) { return every > 0 && i % every == 0 ? 180.0 : ms; };
}

TEST(RenderQualityTest, AutoFollowsTheFrameTimesOfTheMachine) {
    struct Case {
        const char* what;
        std::function<double(int)> frameMs;
        int expectedLevel;
    };
    const Case cases[] = {
        {"a machine that keeps up comfortably gets antialiasing", Steady(8), RenderQuality::kHigh},
        {"a machine near the budget keeps the middle level", Steady(22), RenderQuality::kMedium},
        {"a slow machine goes down to the smallest image", Steady(45), RenderQuality::kLowest},
        {"a hitch every second is far over the budget", Steady(20, 60), RenderQuality::kLowest},
        {"just over one frame in a hundred over the budget is still over it", Steady(20, 90), RenderQuality::kLow},
        {"a machine that misses only at the middle level settles just below it",
         [](int) { return RenderQuality::Current().level() == RenderQuality::kMedium ? 40.0 : 20.0; },
         RenderQuality::kLow},
        {"one frame in three hundred is within it", Steady(20, 300), RenderQuality::kMedium},
        {"a burst of three long frames (a scene switch) is forgiven",
         [](int i) { return i >= 100 && i < 103 ? 180.0 : 20.0; }, RenderQuality::kMedium},
        {"so is a long frame now and then, each a panel's first showing",
         [](int i) { return i % 200 == 0 ? 180.0 : 20.0; }, RenderQuality::kMedium},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        RenderQuality& q = RenderQuality::Current();
        EXPECT_EQ(q.mode(), QualityMode::Auto) << c.what;
        EXPECT_EQ(q.level(), RenderQuality::kMedium) << "auto starts in the middle";
        Feed(q, 10, c.frameMs);
        EXPECT_EQ(q.level(), c.expectedLevel) << c.what;
    }
}

// Every frame over the budget is a visible hitch: a machine that plainly misses it must not wait
// out a whole second of them (after the frames a change itself costs).
TEST(RenderQualityTest, FramesPlainlyOverTheBudgetStepDownWithinAFewFrames) {
    engine::Engine engine;
    RenderQuality& q = RenderQuality::Current();
    int frames = 0;
    while (q.level() == RenderQuality::kMedium && frames < 600) {
        q.ObserveFrame(45);
        ++frames;
    }
    EXPECT_EQ(q.level(), RenderQuality::kLow);
    EXPECT_LE(frames, RenderQuality::kSettleFrames + RenderQuality::kMissesTolerated + 1);
    EXPECT_EQ(q.settings().msaaSamples, 0);
}

TEST(RenderQualityTest, ALevelThatMissedTheBudgetIsNotTriedAgain) {
    engine::Engine engine;
    RenderQuality& q = RenderQuality::Current();
    // Fast at the middle level, far too slow with antialiasing: up, down, then stay, however
    // much room the middle level shows afterwards.
    int changes = 0;
    int last = q.level();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        q.ObserveFrame(q.level() == RenderQuality::kHigh ? 40.0 : 10.0);
        if (q.level() != last) {
            ++changes;
            last = q.level();
        }
    }
    EXPECT_EQ(q.level(), RenderQuality::kMedium);
    EXPECT_EQ(changes, 2) << "tried once, then settled";
}

TEST(RenderQualityTest, FixedModesTakeTheirLevelAtOnceAndIgnoreFrameTimes) {
    engine::Engine engine;
    RenderQuality& q = RenderQuality::Current();
    q.SetMode(QualityMode::High);
    EXPECT_EQ(q.level(), RenderQuality::kHigh);
    EXPECT_GT(q.settings().msaaSamples, 0);
    Feed(q, 10, Steady(80));
    EXPECT_EQ(q.level(), RenderQuality::kHigh) << "high stays high on a slow machine";
    q.SetMode(QualityMode::Low);
    Feed(q, 10, Steady(2));
    EXPECT_EQ(q.level(), RenderQuality::kLow) << "low stays low on a fast one";
    Feed(q, 10, Steady(80));
    EXPECT_EQ(q.level(), RenderQuality::kLow) << "and does not go lower on a slow one: that is auto's";
    EXPECT_FLOAT_EQ(q.settings().renderScale, 0.75f);
    EXPECT_EQ(q.settings().msaaSamples, 0);

    for (const char* text : {"", "Auto", "medium", "ultra"}) EXPECT_FALSE(RenderQuality::ParseMode(text)) << text;
    for (QualityMode m : {QualityMode::Auto, QualityMode::Low, QualityMode::High})
        EXPECT_EQ(RenderQuality::ParseMode(RenderQuality::NameOf(m)), m);
}

}  // namespace
