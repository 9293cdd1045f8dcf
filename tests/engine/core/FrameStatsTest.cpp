// The frame-time report: percentiles by nearest rank, to the precision of its buckets, the
// over-budget count, scenes kept apart and the whole run summed over them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameStats.h"

namespace {

using engine::FrameStats;

TEST(FrameStatsTest, PercentilesAndOverBudgetCountDoNotDependOnTheOrderFramesCameIn) {
    struct Case {
        const char* what;
        std::vector<float> ms;
        double median, p95, p99, worst;
        long long over33;
    };
    std::vector<float> hundred;  // 100 down to 1: p95 must be 95, not the 95th frame recorded
    for (int i = 100; i >= 1; --i) hundred.push_back(static_cast<float>(i));
    const Case cases[] = {
        {"one frame is every percentile", {12}, 12, 12, 12, 12, 0},
        {"a frame of exactly the budget is not over it", {33, 33.5f, 10}, 33, 33.5, 33.5, 33.5, 1},
        {"a single hitch among many shows in p99 and worst only", [] {
             std::vector<float> v(199, 16.0f);
             v.insert(v.begin() + 50, 120.0f);
             return v;
         }(), 16, 16, 16, 120, 1},
        {"descending input", hundred, 50, 95, 99, 100, 67},
        {"below 200 ms, percentiles keep hundredths", {16.004f, 16.006f, 16.014f}, 16.01, 16.01, 16.01, 16.014f, 0},
        {"from 200 ms, to the millisecond; the worst stays exact", {250.25f, 16, 16}, 16, 250, 250, 250.25, 1},
        {"a stall past 10 s counts as 10 s, except as the worst", {60000, 10}, 10, 10000, 10000, 60000, 1},
    };
    for (const Case& c : cases) {
        FrameStats::Summary s = FrameStats::Summarize(c.ms);
        EXPECT_EQ(s.count, static_cast<long long>(c.ms.size())) << c.what;
        EXPECT_DOUBLE_EQ(s.median, c.median) << c.what;
        EXPECT_DOUBLE_EQ(s.p95, c.p95) << c.what;
        EXPECT_DOUBLE_EQ(s.p99, c.p99) << c.what;
        EXPECT_FLOAT_EQ(static_cast<float>(s.worst), static_cast<float>(c.worst)) << c.what;
        EXPECT_EQ(s.over33, c.over33) << c.what;
    }
}

TEST(FrameStatsTest, ScenesAreReportedApartInFirstSeenOrderAndTheRunLineCoversThemAll) {
    FrameStats stats;
    EXPECT_TRUE(stats.ReportLines().empty()) << "no frames, no lines (not a line of zeros)";
    stats.Record("Boot", 40);
    stats.Record("StartScene", 10);
    stats.Record("Boot", 20);  // a scene seen again adds to its own line
    stats.Record("StartScene", 12);
    stats.Record("GameScene", 18);
    stats.Record("GameScene", -3);  // a clock that stepped back counts as a free frame, not a negative one

    const auto lines = stats.ReportLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "FRAMES: scene=Boot n=2 median=20.0ms p95=40.0ms p99=40.0ms worst=40.0ms over33=1");
    EXPECT_EQ(lines[1].rfind("FRAMES: scene=StartScene n=2 ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "FRAMES: scene=GameScene n=2 median=0.0ms p95=18.0ms p99=18.0ms worst=18.0ms over33=0");
    EXPECT_EQ(lines[3], "FRAMES: scene=all n=6 median=12.0ms p95=40.0ms p99=40.0ms worst=40.0ms over33=1");
    EXPECT_EQ(stats.SceneSummary("Weapon").count, 0) << "a scene never shown";
}

}  // namespace
