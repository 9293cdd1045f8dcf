// The game killed in the middle of a level (no quit handler, no final save) and started again
// hours later: the store opens undamaged with what was last flushed, and the profile bar credits
// the power that regenerated while the game was away.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "E2eFolder.h"
#include "E2eSupport.h"
#include "SniperProcess.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using namespace std::chrono_literals;

TEST(KillRecoveryTest, KilledMidLevelKeepsFlushedProgressAndCreditsPowerForTheTimeAway) {
    e2e::E2eFolder folder;
    const auto data = folder / "data";

    // Run 1: level 1 is won (coins and progress flushed), then the process dies in level 2.
    std::vector<std::string> args = e2e::HeadlessArgs(data, "2026-06-01T10:00:00+02:00");
    args.insert(args.end(), {"--autoplay", "--script", folder.Write("long.txt", "wait 3000\n").string()});
    e2e::SniperProcess first;
    first.Start(args);
    static const std::regex won(R"(AUTOPLAY: level 1 won in .*, coins (\d+), power (\d+))");
    std::smatch m;
    std::string coins;
    ASSERT_TRUE(first.WaitForLine(
        [&](const std::string& line) {
            if (!std::regex_search(line, m, won)) return false;
            coins = m[1];
            return true;
        },
        180s))
        << first.output();
    ASSERT_TRUE(first.WaitForLine([](const std::string& line) { return line == "AUTOPLAY: level 2 begins"; }, 60s));
    ASSERT_TRUE(first.WaitForLine([](const std::string& line) { return line.rfind("numcount1", 0) == 0; }, 60s))
        << "no shot in level 2";
    first.Kill();
    first.PrintFigures("killed in level 2");

    {
        auto opened = engine::PrefsStore::Open(data / "prefs.sqlite");
        ASSERT_EQ(opened.status, engine::OpenStatus::Ok) << opened.message;
        EXPECT_EQ(opened.store->GetInt("SavePro"), 2);
        EXPECT_EQ(opened.store->GetString("SaveMoney"), coins);
        EXPECT_EQ(opened.store->GetInt("SavePhysical"), 4) << "one unit spent entering level 1";
        EXPECT_TRUE(opened.store->HasKey("QuitTime"));
    }

    // Run 2, three hours later by the wall clock: more than the time the missing unit takes.
    const std::string check = "wait 4\n"
                              "expect Start(Clone)/mon/money text=" + coins + "\n"
                              "expect Start(Clone)/phy/physical text=5\n";
    args = e2e::HeadlessArgs(data, "2026-06-01T13:00:00+02:00");
    args.insert(args.end(), {"--script", folder.Write("check.txt", check).string()});
    e2e::SniperProcess second;
    second.Start(args);
    const int exitCode = second.Wait(60s);
    second.PrintFigures("started again 3 h later");
    EXPECT_EQ(exitCode, 0) << second.output();
    EXPECT_NE(second.output().find("PREFS: opened"), std::string::npos) << "the store did not simply open";
    auto opened = engine::PrefsStore::Open(data / "prefs.sqlite");
    ASSERT_EQ(opened.status, engine::OpenStatus::Ok) << opened.message;
    EXPECT_EQ(opened.store->GetInt("SavePhysical"), 5);
    EXPECT_EQ(opened.store->GetString("SaveMoney"), coins);
}

}  // namespace
