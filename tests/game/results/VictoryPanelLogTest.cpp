// The victory wheel writes its angle to the log once a frame while it turns. Two minutes on the
// panel must add a few lines to the log file, not 7,200: a day (tools/soak/victory-log.sh) stays
// far under the file's limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "ResultsFixture.h"
#include "engine/core/Debug.h"

namespace resultstest {
namespace {

namespace fs = std::filesystem;

using VictoryPanelLogTest = ResultsFixture;

TEST_F(VictoryPanelLogTest, TwoMinutesOfTheTurningWheelAddAFewLinesToTheLogFile) {
    StartGame();
    EndLevel(30, 1, 1);
    Win();
    engine.Step();
    const fs::path file = fs::temp_directory_path() / ("sniper-victory-log-" + std::to_string(::getpid()) + ".txt");
    fs::remove(file);
    auto sink = engine::Debug::FileSink(file);
    engine::Debug::AddSink(sink);
    engine::ScopedLogCapture capture;
    engine.RunSeconds(120);
    engine::Debug::RemoveSink(sink);
    sink.reset();
    ASSERT_TRUE(Shown(uifaceName::VictoryPanel));
    const auto size = fs::file_size(file);
    std::printf("VICTORY LOG: %ju bytes after 2 minutes on the panel\n", static_cast<std::uintmax_t>(size));
    EXPECT_LT(size, 2048u) << "7,200 angle lines would be about 70 KB";
    EXPECT_LT(capture->Lines().size(), 100u) << "a script's capture keeps the latest angle only";
    fs::remove(file);
}

}  // namespace
}  // namespace resultstest
