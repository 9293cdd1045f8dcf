// A fresh player's whole game: the autoplay bot plays levels 1 to 10 through the real input path
// of the real executable, and what the run leaves behind must agree with what it showed.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "E2eFolder.h"
#include "E2eSupport.h"
#include "SniperProcess.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using namespace std::chrono_literals;

constexpr int kLevels = 10;

// The bot ends the run itself once the last level's next-level button leads back to the menu,
// and so ends the script; the wait only bounds a run that goes wrong.
constexpr const char* kScript = "wait 3000\n";

std::vector<int> WonLevels(const std::string& output) {
    static const std::regex won(R"(AUTOPLAY: level (\d+) won in)");
    std::vector<int> levels;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), won); it != std::sregex_iterator(); ++it)
        levels.push_back(std::stoi((*it)[1]));
    return levels;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(PlayThroughTest, FreshStoreWinsEveryLevelInOrderAndStoresWhatTheProfileBarShows) {
    e2e::E2eFolder folder;
    const auto data = folder / "data";
    std::vector<std::string> args = e2e::HeadlessArgs(data, "2026-06-01T10:00:00+02:00");
    args.insert(args.end(), {"--autoplay", "--script", folder.Write("end.txt", kScript).string()});
    e2e::SniperProcess run;
    run.Start(args);
    const int exitCode = run.Wait(420s);
    run.PrintFigures("play-through of levels 1-10");
    const std::string& out = run.output();
    ASSERT_EQ(exitCode, 0) << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);

    std::vector<int> inOrder;
    for (int level = 1; level <= kLevels; ++level) inOrder.push_back(level);
    EXPECT_EQ(WonLevels(out), inOrder);
    EXPECT_NE(out.find("AUTOPLAY: play-through over: 10 levels won"), std::string::npos);
    EXPECT_EQ(Count(out, "AUTOPLAY: radar hint used"), 1);
    EXPECT_EQ(Count(out, "AUTOPLAY: information hint used"), 1);

    // Only the first level is entered from the menu; the others follow through the victory
    // panel's next-level button, which sends no "Enter".
    std::vector<std::pair<std::string, std::string>> expected{{"Enter", "1"}};
    for (int level = 1; level <= kLevels; ++level) expected.emplace_back("Success", std::to_string(level));
    std::vector<std::pair<std::string, std::string>> levelEvents;
    for (const auto& event : e2e::AnalyticsEvents(data))
        if (event.first == "Enter" || event.first == "Success" || event.first == "Fail") levelEvents.push_back(event);
    EXPECT_EQ(levelEvents, expected);

    // The bot's last line gives what the profile bar shows back at the menu.
    std::smatch shown;
    ASSERT_TRUE(std::regex_search(out, shown, std::regex(R"re(AUTOPLAY: play-through over: 10 levels won, .*, coins (\d+))re")))
        << "the bot did not say what the coin counter shows";
    auto opened = engine::PrefsStore::Open(data / "prefs.sqlite");
    ASSERT_EQ(opened.status, engine::OpenStatus::Ok) << opened.message;
    EXPECT_EQ(opened.store->GetInt("SavePro"), kLevels + 1);
    EXPECT_EQ(opened.store->GetString("SaveMoney"), shown[1].str());
    EXPECT_GT(std::stoi(shown[1].str()), 100) << "ten won levels paid no coins";
}

}  // namespace

// With more rounds wanted the bot turns the menu's level tool back to 1 after the last level and
// plays on. A save with only the last level left keeps the run short.
TEST(PlayThroughTest, ASecondRoundStartsAgainFromLevelOneThroughTheLevelTool) {
    e2e::E2eFolder folder;
    const auto data = folder / "data";
    std::vector<std::string> args = e2e::HeadlessArgs(data, "2026-06-01T10:00:00+02:00");
    args.insert(args.end(), {"--autoplay", "--autoplay-rounds", "2", "--tools", "--ads", "instant", "--prefs",
                             folder.Write("save.json", R"({"SavePro": 10})").string(), "--script",
                             folder.Write("end.txt", "wait 150\n").string()});
    e2e::SniperProcess run;
    run.Start(args);
    const int exitCode = run.Wait(300s);
    run.PrintFigures("last level, then level 1 again");
    const std::string& out = run.output();
    ASSERT_EQ(exitCode, 0) << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);

    const std::vector<int> won = WonLevels(out);
    ASSERT_GE(won.size(), 2u) << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);
    EXPECT_EQ(won[0], 10);
    EXPECT_EQ(won[1], 1);
    EXPECT_NE(out.find("(round 1)"), std::string::npos);
    EXPECT_NE(out.find("AUTOPLAY: round 2 begins at level 1"), std::string::npos);
    EXPECT_EQ(out.find("AUTOPLAY: stopped"), std::string::npos);

    std::vector<std::pair<std::string, std::string>> entered;
    for (const auto& event : e2e::AnalyticsEvents(data))
        if (event.first == "Enter") entered.push_back(event);
    const std::vector<std::pair<std::string, std::string>> fromTheMenu{{"Enter", "10"}, {"Enter", "1"}};
    EXPECT_EQ(entered, fromTheMenu);
}
