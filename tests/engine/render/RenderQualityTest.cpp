// Quality that fits the machine: auto steps down when the frames miss the budget and up when
// there is room, is not fooled by a few long frames (a scene switch, a panel's first showing),
// settles instead of swinging between two levels, and fixed modes never move.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderQuality.h"

namespace {

using engine::QualityMode;
using engine::RenderQuality;

// Feeds seconds of frames: `ms` each, with every `spikeEvery`-th frame at `spikeMs`.
void Feed(RenderQuality& q, double seconds, double ms, int spikeEvery = 0, double spikeMs = 0) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 1; i <= frames; ++i) q.ObserveFrame(spikeEvery > 0 && i % spikeEvery == 0 ? spikeMs : ms);
}

TEST(RenderQualityTest, AutoFollowsTheFrameTimesOfTheMachine) {
    struct Case {
        const char* what;
        double ms;
        int spikeEvery;
        double spikeMs;
        int expectedLevel;
    };
    const Case cases[] = {
        {"a machine that keeps up comfortably gets antialiasing", 8, 0, 0, RenderQuality::kHigh},
        {"a machine near the budget keeps the middle level", 22, 0, 0, RenderQuality::kMedium},
        {"a slow machine goes down to the smaller image", 45, 0, 0, RenderQuality::kLow},
        {"one long frame a second is not a slow machine", 20, 60, 180, RenderQuality::kMedium},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        RenderQuality& q = RenderQuality::Current();
        EXPECT_EQ(q.mode(), QualityMode::Auto) << c.what;
        EXPECT_EQ(q.level(), RenderQuality::kMedium) << "auto starts in the middle";
        Feed(q, 10, c.ms, c.spikeEvery, c.spikeMs);
        EXPECT_EQ(q.level(), c.expectedLevel) << c.what;
    }
}

// Every frame over the budget is a visible hitch: a machine that plainly misses it must not wait
// out a whole second of them (after the frames a change itself costs).
TEST(RenderQualityTest, FramesPlainlyOverTheBudgetStepDownWithinAQuarterSecond) {
    engine::Engine engine;
    RenderQuality& q = RenderQuality::Current();
    int frames = 0;
    while (q.level() == RenderQuality::kMedium && frames < 600) {
        q.ObserveFrame(45);
        ++frames;
    }
    EXPECT_EQ(q.level(), RenderQuality::kLow);
    EXPECT_LE(frames, RenderQuality::kSettleFrames + RenderQuality::kQuickFrames);
}

TEST(RenderQualityTest, ALevelThatMissedTheBudgetTwiceIsNotTriedAgain) {
    engine::Engine engine;
    RenderQuality& q = RenderQuality::Current();
    // Fast at the middle level, far too slow with antialiasing: up, down, up, down, then stay.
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
    EXPECT_EQ(changes, 4) << "tried twice, then settled";
}

TEST(RenderQualityTest, FixedModesTakeTheirLevelAtOnceAndIgnoreFrameTimes) {
    engine::Engine engine;
    RenderQuality& q = RenderQuality::Current();
    q.SetMode(QualityMode::High);
    EXPECT_EQ(q.level(), RenderQuality::kHigh);
    EXPECT_GT(q.settings().msaaSamples, 0);
    Feed(q, 10, 80);
    EXPECT_EQ(q.level(), RenderQuality::kHigh) << "high stays high on a slow machine";
    q.SetMode(QualityMode::Low);
    Feed(q, 10, 2);
    EXPECT_EQ(q.level(), RenderQuality::kLow) << "low stays low on a fast one";
    EXPECT_LT(q.settings().renderScale, 1.0f);
    EXPECT_EQ(q.settings().msaaSamples, 0);

    for (const char* text : {"", "Auto", "medium", "ultra"}) EXPECT_FALSE(RenderQuality::ParseMode(text)) << text;
    for (QualityMode m : {QualityMode::Auto, QualityMode::Low, QualityMode::High})
        EXPECT_EQ(RenderQuality::ParseMode(RenderQuality::NameOf(m)), m);
}

}  // namespace
