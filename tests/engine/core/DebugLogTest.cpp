// The log file of the data folder must stay bounded however long the game runs: it turns over at
// its limit keeping one old file, and a line written once a frame cannot fill it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class DebugLogTest : public ::testing::Test {
protected:
    // The process id keeps two runs at once out of each other's folder. Whatever an earlier run
    // left there is removed first, because the turnover test counts the folder's entries and
    // expects exactly two.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("sniper-log-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "log.txt";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder, file;
};

TEST_F(DebugLogTest, FileTurnsOverAtItsLimitKeepingOneOldFileAndEveryRecentLine) {
    constexpr std::uintmax_t kLimit = 1000;
    {
        auto sink = Debug::FileSink(file, kLimit);
        // The 500 lines of 46 to 48 characters come to about 24,000 bytes, so the 1000-byte limit
        // is passed many times and a chain of old files would show.
        for (int i = 0; i < 500; ++i) sink->Write("line " + std::to_string(i) + std::string(40, '.'));
    }
    EXPECT_LE(fs::file_size(file), kLimit);
    EXPECT_LE(fs::file_size(Debug::OldLogFile(file)), kLimit);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "one old file only";
    EXPECT_EQ(Debug::OldLogFile(file).filename(), "log.old.txt");

    // The old file and the current one hold the latest lines without a gap.
    std::vector<std::string> kept = LinesOf(Debug::OldLogFile(file));
    for (const std::string& line : LinesOf(file)) kept.push_back(line);
    // One full file holds 20 lines, since 20 x 49 bytes with the newline is 980. Fewer kept lines
    // would mean that a turnover had lost some.
    ASSERT_GE(kept.size(), 20u);
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].substr(0, kept[i].find('.')), "line " + std::to_string(500 - kept.size() + i));
}

TEST_F(DebugLogTest, FileAlreadyOverTheLimitTurnsOverWhenOpened) {
    // The temporary stream closes at the end of this statement, so all 3001 bytes are on disk
    // before the sink opens the file.
    std::ofstream(file) << std::string(3000, 'x') << '\n';
    Debug::FileSink(file, 1000)->Write("new run");
    EXPECT_EQ(LinesOf(file), std::vector<std::string>{"new run"});
    EXPECT_EQ(fs::file_size(Debug::OldLogFile(file)), 3001u);
}

TEST_F(DebugLogTest, LinesOnceAFrameAreCountedNotKeptInTheFileAndTheCapture) {
    auto capture = std::make_shared<LogCapture>();
    {
        auto sink = Debug::FileSink(file);
        Debug::AddSink(sink);
        Debug::AddSink(capture);
        Debug::Log("wheel starts");
        // Every text differs, from "-0" to "-3599", so the lines are grouped by the call that logs
        // them and not by equal text. The file keeps the first and a count of the other 3599,
        // while the capture keeps just the last.
        for (int frame = 0; frame < 3600; ++frame) Debug::LogEachFrame("-" + std::to_string(frame));
        Debug::Log("获得 2 倍奖励！");
        Debug::LogEachFrame("-7");
        Debug::RemoveSink(sink);
        Debug::RemoveSink(capture);
    }
    EXPECT_EQ(LinesOf(file), (std::vector<std::string>{
                                 "wheel starts", "-0",
                                 "LOG: 3599 more lines of that kind, once a frame, not kept here; the last: -3599",
                                 "获得 2 倍奖励！", "-7"}));
    EXPECT_EQ(capture->Lines(), (std::vector<std::string>{"wheel starts", "-3599", "获得 2 倍奖励！", "-7"}));
}

}  // namespace
}  // namespace engine
