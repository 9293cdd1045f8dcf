// The frame-time report of a real run: `stats` prints the frames so far, --stats prints them
// again, with more frames, at exit; each scene shown gets its own line and a memory line.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "E2eFolder.h"
#include "E2eSupport.h"
#include "SniperProcess.h"

namespace {

using namespace std::chrono_literals;

std::vector<long long> FrameCounts(const std::string& output, const std::string& scene) {
    std::vector<long long> counts;
    const std::regex line("FRAMES: scene=" + scene +
                          " n=(\\d+) median=[0-9.]+ms p95=[0-9.]+ms p99=[0-9.]+ms worst=[0-9.]+ms over33=\\d+");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        counts.push_back(std::stoll((*it)[1]));
    return counts;
}

TEST(FrameReportTest, TheStatsVerbReportsSoFarAndTheExitReportCountsEveryFrameByScene) {
    e2e::E2eFolder folder;
    const auto data = folder / "data";
    std::vector<std::string> args = e2e::HeadlessArgs(data, "2026-06-01T10:00:00+02:00");
    args.insert(args.end(), {"--stats", "--script", folder.Write("s.txt", "frames 30\nstats\nwait 4\n").string()});
    e2e::SniperProcess run;
    run.Start(args);
    ASSERT_EQ(run.Wait(120s), 0) << run.output();
    const std::string& out = run.output();

    const auto all = FrameCounts(out, "all");
    ASSERT_EQ(all.size(), 2u) << "one report from the verb, one at exit:\n" << out;
    EXPECT_EQ(all[0], 30);
    EXPECT_EQ(all[1], 30 + 4 * 60);
    EXPECT_EQ(FrameCounts(out, "Boot").size(), 2u) << out;
    EXPECT_EQ(FrameCounts(out, "StartScene").size(), 1u) << "the menu opens after the loading bar, not before:\n" << out;
    EXPECT_NE(out.find("MEMORY: scene=StartScene rss="), std::string::npos) << out;

    // When each scene opened, from the process's start: the boot first, the menu after its bar.
    std::vector<std::pair<std::string, double>> opened;
    const std::regex openedLine("OPENED: scene=(\\w+) at=([0-9.]+)s");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), openedLine); it != std::sregex_iterator(); ++it)
        opened.emplace_back((*it)[1], std::stod((*it)[2]));
    ASSERT_EQ(opened.size(), 2u) << out;
    EXPECT_EQ(opened[0].first, "Boot");
    EXPECT_EQ(opened[1].first, "StartScene");
    EXPECT_GT(opened[0].second, 0.0);
    EXPECT_GT(opened[1].second, opened[0].second);
    EXPECT_LT(opened[1].second, 120.0) << "counted from this process's start, not the machine's";

    // Start-up, told once, when the menu takes presses: not before the first frame or the menu's scene.
    std::smatch startUp;
    ASSERT_TRUE(std::regex_search(out, startUp, std::regex("STARTUP: shown=([0-9.]+)s interactive=([0-9.]+)s\n"))) << out;
    EXPECT_EQ(out.find("STARTUP:", startUp.position() + 1), std::string::npos) << "told once:\n" << out;
    EXPECT_GE(std::stod(startUp[1]), opened[0].second);
    EXPECT_GE(std::stod(startUp[2]), opened[1].second);
}

}  // namespace
