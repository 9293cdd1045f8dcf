// Ten minutes of game time on the victory panel, whose wheel writes its angle once a frame: the
// log file of the data folder grows by a few lines, not by one a frame, so that a whole day on
// the panel (tools/soak/victory-log.sh) stays far under the file's limit.
#include <gtest/gtest.h>

#include <filesystem>

#include "E2eFolder.h"
#include "E2eSupport.h"
#include "SniperProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(VictoryLogTest, WheelTurningForTenMinutesAddsAFewLinesToTheLogFile) {
    e2e::E2eFolder folder;
    const fs::path data = folder / "data";
    // The bot wins level 1 (how fast depends on its shots); then the panel is left alone.
    const std::string script =
        "wait 4\n"
        "press StartmainPanel(Clone)/startBut\n"
        "wait 8\n"
        "autoplay on\n"
        "wait-until VictoryPanel(Clone) 120\n"
        "autoplay off\n"
        "expect VictoryPanel(Clone) active\n"
        "wait 600\n"
        "expect VictoryPanel(Clone) active\n";
    std::vector<std::string> args = e2e::HeadlessArgs(data, "2026-06-01T10:00:00+02:00");
    args.insert(args.end(), {"--script", folder.Write("panel.txt", script).string()});
    e2e::SniperProcess run;
    run.Start(args);
    ASSERT_EQ(run.Wait(120s), 0) << run.output().substr(0, 4000);
    run.PrintFigures("victory panel, 10 minutes");
    const auto logSize = fs::file_size(data / "log.txt");
    std::printf("VICTORY LOG: %ju bytes after 10 minutes on the panel\n", static_cast<std::uintmax_t>(logSize));
    EXPECT_LT(logSize, 4096u) << "36,000 angle lines would be about 350 KB";
    EXPECT_FALSE(fs::exists(data / "log.old.txt"));
}

}  // namespace
