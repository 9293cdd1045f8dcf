// The command line as a caller meets it: every mistake ends the run at once with one usage
// status and a line naming the option; the files given to --script and --prefs are bounded; a
// script that outlives the game's own quit ends with the quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eFolder.h"
#include "SniperProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kExitUsage = 2;

struct UsageCase {
    const char* name;
    std::vector<std::string> args;  // "@big" and "@dir" stand for a large file and a folder
    const char* says;               // a part of what the run prints
};

void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

const UsageCase kUsageCases[] = {
    {"window_with_trailing_junk", {"--window", "540x960junk"}, "--window"},
    {"window_without_height", {"--window", "540"}, "--window"},
    {"window_too_small", {"--window", "10x10"}, "--window"},
    {"unknown_option", {"--no-such-option"}, "no-such-option"},
    {"frames_not_a_number", {"--frames", "lots"}, "--frames"},
    {"seconds_not_a_number", {"--seconds", "nan"}, "--seconds"},
    {"seconds_endless", {"--seconds", "inf"}, "--seconds"},
    {"missing_value", {"--seed"}, "--seed"},
    {"ads_not_a_mode", {"--ads", "loud"}, "--ads"},
    {"rounds_out_of_range", {"--autoplay-rounds", "0"}, "--autoplay-rounds"},
    {"clock_not_a_date", {"--clock", "tomorrow"}, "--clock"},
    {"script_missing", {"--script", "no-such-script.txt"}, "no such file"},
    {"script_is_a_device", {"--script", "/dev/zero"}, "not a regular file"},
    {"script_is_a_folder", {"--script", "@dir"}, "not a regular file"},
    {"script_too_large", {"--script", "@big"}, "larger than 1024 KB"},
    {"prefs_is_a_device", {"--prefs", "/dev/zero"}, "not a regular file"},
    {"prefs_too_large", {"--prefs", "@big"}, "larger than 1024 KB"},
    {"prefs_not_json", {"--prefs", "@bad-json"}, "--prefs"},
    {"script_with_unknown_command", {"--script", "@bad-script"}, "unknown command"},
};

class CommandLineUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsageTest, MistakeEndsTheRunWithTheUsageStatus) {
    e2e::E2eFolder folder;
    std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir", (folder / "data").string()};
    for (std::string arg : GetParam().args) {
        if (arg == "@big") arg = folder.Write("big.txt", std::string((1 << 20) + 1, '#')).string();
        if (arg == "@dir") arg = (folder / "data").string();
        if (arg == "@bad-json") arg = folder.Write("bad.json", "{\"SaveMoney\": ").string();
        if (arg == "@bad-script") arg = folder.Write("bad.txt", "wait 1\nfly away\n").string();
        args.push_back(arg);
    }
    fs::create_directories(folder / "data");
    e2e::SniperProcess run;
    run.Start(args);
    EXPECT_EQ(run.Wait(60s), kExitUsage) << run.output();
    EXPECT_NE(run.output().find(GetParam().says), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("RUN:"), std::string::npos) << "no frame may run:\n" << run.output();
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineUsageTest, testing::ValuesIn(kUsageCases),
                         [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(CommandLineTest, HelpEndsWell) {
    e2e::SniperProcess run;
    run.Start({"--help"});
    EXPECT_EQ(run.Wait(30s), 0) << run.output();
    EXPECT_NE(run.output().find("--window"), std::string::npos) << run.output();
}

// The settings panel's exit quits the game: the line after it (which would fail against the
// last frame) is reported as not run, and the run ends with the quit's own status.
TEST(CommandLineTest, ScriptEndsWhenTheGameQuitsItself) {
    e2e::E2eFolder folder;
    const std::string script =
        "wait 4\n"
        "press Start(Clone)/set\n"
        "wait 1\n"
        "press exitGame\n"
        "wait 1\n"
        "expect StartmainPanel(Clone)/startBut inactive\n";
    e2e::SniperProcess run;
    run.Start({"--headless", "--seed", "3", "--data-dir", (folder / "data").string(), "--script",
               folder.Write("exit.txt", script).string()});
    EXPECT_EQ(run.Wait(60s), 0) << run.output();
    EXPECT_NE(run.output().find("line 6 and after not run: the game quit during line 5"), std::string::npos)
        << run.output();
}

}  // namespace
