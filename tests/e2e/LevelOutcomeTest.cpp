// The ways a level is lost or entered other than by winning straight through: the countdown
// running out, the extra time after a video, a restart, and entering with no power left. The
// script plays the parts a player decides; the autoplay bot, switched on, wins the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "E2eFolder.h"
#include "E2eSupport.h"
#include "SniperProcess.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using namespace std::chrono_literals;
using Events = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kClock = "2026-06-01T10:00:00+02:00";

// Starts level 1 from the menu and lets its 300-second countdown run out.
constexpr const char* kLoseLevelOne = R"(
wait 4
press StartmainPanel(Clone)/startBut
wait 8
expect LoadPanel(Clone) inactive
expect GameMainUI active
wait 301
expect-log 游戏失败!
expect FailPanel(Clone) active
)";

struct Outcome {
    int exitCode;
    std::string output;
    Events events;  // level events of the analytics file, in order
};

// Runs the game once to its end and only then reads the analytics file. The data folder is always
// "data" inside the given folder, which is where the tests open the store afterwards.
Outcome Play(const e2e::E2eFolder& folder, const std::string& script, std::vector<std::string> extra,
             const std::string& name) {
    const auto data = folder / "data";
    std::vector<std::string> args = e2e::HeadlessArgs(data, kClock);
    args.insert(args.end(), {"--script", folder.Write("script.txt", script).string()});
    args.insert(args.end(), extra.begin(), extra.end());
    e2e::SniperProcess run;
    run.Start(args);
    // Braced initialisers are evaluated left to right, so Wait has collected all the output before
    // output() is copied. The limit is real time while the script waits in simulated seconds: 375
    // of them in the extra-time test must fit into 300 s.
    Outcome outcome{run.Wait(300s), run.output(), {}};
    run.PrintFigures(name);
    // Ad events are left out because they would shift the positions of the level events that the
    // tests compare.
    for (const auto& event : e2e::AnalyticsEvents(data))
        if (event.first != "ADMoney") outcome.events.push_back(event);
    return outcome;
}

// The last 6000 bytes, for failure messages: a text of 10000 bytes is cut at 4000, a shorter one
// is given whole.
std::string Tail(const std::string& text) { return text.substr(text.size() > 6000 ? text.size() - 6000 : 0); }

// With fewer than n events the whole list is returned, so the comparison fails on a short list
// instead of reading past its end.
Events Prefix(const Events& events, size_t n) { return Events(events.begin(), events.begin() + std::min(n, events.size())); }

TEST(LevelOutcomeTest, ExtraTimeAfterALossLetsTheSameLevelBeWonWithoutAnotherFailure) {
    e2e::E2eFolder folder;
    const std::string script = std::string(kLoseLevelOne) + R"(
ad watch
press FailPanel(Clone)/frame/body/content/addTime
wait 2
expect FailPanel(Clone) inactive
expect GameMainUI active
autoplay on
wait 60
expect-log AUTOPLAY: level 1 won
)";
    const Outcome o = Play(folder, script, {}, "loss, extra time, win");
    ASSERT_EQ(o.exitCode, 0) << Tail(o.output);
    // One "Enter" only: the extra time continues the same attempt. The bot may play on after the
    // win until the script's wait ends, so later events are not compared.
    EXPECT_EQ(Prefix(o.events, 3), (Events{{"Enter", "1"}, {"Fail", "1"}, {"Success", "1"}}));
}

TEST(LevelOutcomeTest, RestartAfterALossEntersTheSameLevelAgainAndSpendsPower) {
    e2e::E2eFolder folder;
    const std::string script = std::string(kLoseLevelOne) + R"(
press FailPanel(Clone)/frame/body/content/reStart
wait 8
expect FailPanel(Clone) inactive
expect LoadPanel(Clone) inactive
expect GameMainUI active
autoplay on
wait 60
expect-log AUTOPLAY: level 1 won
)";
    const Outcome o = Play(folder, script, {}, "loss, restart, win");
    ASSERT_EQ(o.exitCode, 0) << Tail(o.output);
    EXPECT_EQ(Prefix(o.events, 4), (Events{{"Enter", "1"}, {"Fail", "1"}, {"Enter", "1"}, {"Success", "1"}}));
    auto opened = engine::PrefsStore::Open(folder / "data" / "prefs.sqlite");
    ASSERT_EQ(opened.status, engine::OpenStatus::Ok) << opened.message;
    // Full power is 5 and each of the two entries takes one: 5 - 1 - 1 = 3.
    EXPECT_EQ(opened.store->GetInt("SavePhysical"), 3) << "two entries from full power";
}

TEST(LevelOutcomeTest, NoPowerLeftEntersTheLevelThroughTheVideoWithoutSpendingItsGift) {
    e2e::E2eFolder folder;
    // This JSON sets the power the run starts with; the result is read from prefs.sqlite in the
    // data folder.
    const std::string prefs = folder.Write("prefs.json", R"({"SavePhysical": 0})").string();
    // The script presses nothing, so the bot has to start the level itself and get past the empty
    // power counter.
    const Outcome o = Play(folder, R"(
wait 60
expect-log AUTOPLAY: out of power
expect-log AUTOPLAY: level 1 won
)", {"--autoplay", "--prefs", prefs}, "no power, video, win");
    ASSERT_EQ(o.exitCode, 0) << Tail(o.output);
    EXPECT_EQ(Prefix(o.events, 2), (Events{{"EnterNoPower", "1"}, {"Success", "1"}}));
    auto opened = engine::PrefsStore::Open(folder / "data" / "prefs.sqlite");
    ASSERT_EQ(opened.status, engine::OpenStatus::Ok) << opened.message;
    // 0 + 5 = 5; an entry that also took its unit would leave 4.
    EXPECT_EQ(opened.store->GetInt("SavePhysical"), 5) << "the video's 5 units, none spent on the entry";
}

}  // namespace
