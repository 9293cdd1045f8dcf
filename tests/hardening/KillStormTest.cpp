// The game killed with SIGKILL at random moments while a script plays, and started again, over
// and over, with the clock moving on between runs. The everyday storms play the menu, the
// sign-in, the shop's free coins and a level entry; the prize storm plays the lucky wheel (kills
// while its prize message shows) and a level won by the player bot up to the victory wheel's
// five-second video (kills while it plays and after it paid). After every kill the store must open as it is (never moved aside or memory-only),
// every reward the script saw credited must still be there, and the whole history must add up
// (RewardLedger). The long form runs from tools/soak/kill-storm.sh with more kills.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "GameRun.h"
#include "RewardLedger.h"
#include "../e2e/E2eFolder.h"
#include "SessionScript.h"
#include "engine/prefs/PrefsStore.h"

namespace hardening {
namespace {

namespace fs = std::filesystem;
using engine::DateTime;

enum class Play { Everyday, Prizes };

struct Storm {
    const char* name;
    unsigned seed;
    int kills;  // in the test suite; SNIPER_KILL_STORM_KILLS sets another number
    Play play = Play::Everyday;
};

void PrintTo(const Storm& storm, std::ostream* out) { *out << storm.name; }

int KillsWanted(const Storm& storm) {
    const char* wanted = std::getenv("SNIPER_KILL_STORM_KILLS");
    return wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : storm.kills;
}

// What the script saw credited that the store no longer holds after the restart. Hints may have
// been spent since the last print when the kill came during level play.
std::vector<std::string> Lost(const StoreSnapshot& seen, const StoreSnapshot& now, bool hintsMayBeSpent) {
    std::vector<std::string> lost;
    if (now.money < seen.money)
        lost.push_back("coins: " + std::to_string(seen.money) + " seen, " + std::to_string(now.money) + " stored");
    const auto claimed = [](const StoreSnapshot& s) {
        const auto day = DateTime::Parse(s.signIn.lastSignInDate);
        return day ? day->Date().Ticks() : 0;
    };
    if (claimed(now) < claimed(seen) ||
        (claimed(now) == claimed(seen) && now.signIn.consecutiveDays != seen.signIn.consecutiveDays))
        lost.push_back("sign-in: day " + std::to_string(seen.signIn.consecutiveDays) + " of " +
                       seen.signIn.lastSignInDate + " seen, day " + std::to_string(now.signIn.consecutiveDays) +
                       " of " + now.signIn.lastSignInDate + " stored");
    if (seen.tallyDay && now.tallyDay && *seen.tallyDay == *now.tallyDay && now.tallyCount < seen.tallyCount)
        lost.push_back("free coins: " + std::to_string(seen.tallyCount) + " seen, " +
                       std::to_string(now.tallyCount) + " stored");
    if (!hintsMayBeSpent && (now.information < seen.information || now.radar < seen.radar)) lost.push_back("hints");
    return lost;
}

std::vector<fs::path> MovedAside(const fs::path& data) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data, ec))
        if (entry.path().filename().string().find(".damaged") != std::string::npos) found.push_back(entry.path());
    return found;
}

class KillStormTest : public testing::TestWithParam<Storm> {};

TEST_P(KillStormTest, AKilledGameAlwaysReopensWithEveryFlushedRewardAndBalancesThatAddUp) {
    const Storm storm = GetParam();
    const int wanted = KillsWanted(storm);
    e2e::E2eFolder folder;
    const fs::path data = folder / "data";
    std::mt19937 random(storm.seed);
    RewardLedger ledger;
    const DateTime base{2026, 5, 4, 8, 0, 0, 0, 120};

    int kills = 0, runs = 0;
    // Wall seconds of the start-up, and per simulated second after it, following the runs that
    // finish (an average that forgets: one run slowed by a busy machine must not push every later
    // kill moment past the end of its run).
    const double boot = 2.5;
    double wallPerSimulated = 0.1;
    // The action a kill cut short before its store was printed, with the clock it had then: the
    // next run's first print shows what it left.
    std::optional<ScriptMark> cutShort;
    std::map<std::string, int> killedAfter;
    std::optional<StoreSnapshot> seen;  // the last store the script printed before the kill
    int lostCount = 0, troubleCount = 0;

    // The clock moves on 37 minutes a run, and a day every six runs.
    const auto clockOf = [&](int run) { return base.AddSeconds(run * 37 * 60.0 + (run / 6) * 86400.0); };
    const std::string ads = storm.play == Play::Prizes ? "simulated" : "instant";
    const auto play = [&](SessionScript& script, std::optional<double> killAfter, bool afterFirstDump,
                          int afterStores = 1, unsigned seed = 11) {
        RunOptions options;
        options.seed = seed;
        options.ads = ads;
        options.killAfterStores = afterStores;
        options.dataDir = data;
        options.clock = script.startClock();
        options.script = folder.Write("run" + std::to_string(runs) + ".txt", script.text());
        options.killAfter = killAfter;
        options.killAfterFirstDump = afterFirstDump;
        const GameRun run = RunGame(options);
        folder.Write("run" + std::to_string(runs) + ".out", run.output);  // kept when the test fails
        ++runs;
        SCOPED_TRACE("run " + std::to_string(runs));
        EXPECT_FALSE(run.timedOut) << run.output;
        for (const std::string& line : run.StoreTrouble()) {
            ++troubleCount;
            ADD_FAILURE() << "the store did not simply open: " << line;
        }
        EXPECT_TRUE(run.ErrorLines().empty()) << run.output;
        if (!run.killed) {
            EXPECT_EQ(run.exitCode, 0) << run.output;
        }
        EXPECT_TRUE(MovedAside(data).empty());

        const auto& marks = script.marks();
        EXPECT_LE(run.dumps.size(), marks.size());
        if (!run.dumps.empty() && seen) {
            const bool levelPlayCut = cutShort && cutShort->action == Action::LevelWon;
            for (const std::string& what : Lost(*seen, run.dumps.front(), levelPlayCut)) {
                ++lostCount;
                ADD_FAILURE() << "lost after the kill: " << what;
            }
        }
        if (!run.dumps.empty() && cutShort) ledger.Observe(run.dumps.front(), *cutShort);
        for (size_t i = 0; i < run.dumps.size() && i < marks.size(); ++i) ledger.Observe(run.dumps[i], marks[i]);
        if (!run.dumps.empty()) seen = run.dumps.back();
        // A run killed before its first print had changed nothing yet: an earlier cut stays.
        if (!run.dumps.empty()) cutShort.reset();
        if (run.killed && !run.dumps.empty() && run.dumps.size() < marks.size()) {
            cutShort = marks[run.dumps.size()];
            cutShort->cut = true;
        }

        if (run.killed) {
            ++kills;
            const std::string phase = run.dumps.empty() ? "while starting up (no store printed)"
                                                        : std::string("after ") + ToString(marks[run.dumps.size() - 1].action);
            ++killedAfter[phase];
        } else if (run.dumps.size() == marks.size() && script.simulatedSeconds() > 0) {
            wallPerSimulated = 0.5 * wallPerSimulated + 0.5 * std::max(0.0, (run.wallSeconds - boot) / script.simulatedSeconds());
        }
        return run;
    };

    // When the bot's victory panel shows in a run from the store as it is now: the same store,
    // clock and seed replay the same level, so a quiet run on a copy finds the moment.
    int calibrations = 0;
    const auto levelWonAt = [&](const DateTime& clock, unsigned seed) -> std::optional<double> {
        const fs::path copy = folder / "calibration";
        std::error_code ec;
        fs::remove_all(copy, ec);
        fs::copy(data, copy, fs::copy_options::recursive, ec);
        SessionScript probe(clock);
        probe.Start().EnterLevel();
        const size_t watchFrom = probe.marks().size();
        probe.WatchLevel(60).Quit();
        RunOptions options;
        options.seed = seed;
        options.ads = ads;
        options.dataDir = copy;
        options.clock = clock;
        options.script = folder.Write("calibration" + std::to_string(calibrations++) + ".txt", probe.text());
        const GameRun run = RunGame(options);
        return SessionScript::LevelWonAt(run.dumps, watchFrom);
    };

    // Wall seconds per simulated second after the print that opens a prize's window, one for
    // each kind of run, steered so that the kills land inside the window: less after a kill
    // that came too late (or none), more after one that came right after the print.
    double wallPerPrizeSecond[2] = {0.002, 0.004};  // a headless menu runs a thousand times faster than life

    while (kills < wanted && runs < wanted * 4) {
        SessionScript script(clockOf(runs));
        if (storm.play == Play::Prizes) {
            // The lucky wheel, or a level won up to the victory wheel's paid video. Kills land
            // anywhere in the run, most of them from the prize message or the victory on.
            // The game's own draws (the wheel's sector, the victory wheel's base) differ by run;
            // the quiet replay of a victory run draws the same.
            const unsigned seed = random() % 1000 + 1;
            std::optional<double> wonAt = random() % 2 ? levelWonAt(clockOf(runs), seed) : std::nullopt;
            if (wonAt)
                script.Start().EnterLevel().WinLevel(*wonAt);
            else
                script.Start().LuckyWheel().Wait(1);
            const double from = script.simulatedSeconds();
            if (wonAt) script.StopVictoryWheel();
            script.Quit();
            // Counted from the print before the prize (the wheel's message, the victory panel),
            // or one time in four from the first print of the run.
            const bool early = random() % 4 == 0;
            const int afterStores = early ? 1 : static_cast<int>(script.marks().size()) - (wonAt ? 2 : 1);
            const double left = script.simulatedSeconds() - (early ? 0 : from - (wonAt ? 0 : 6.5));
            double& rate = wallPerPrizeSecond[wonAt ? 1 : 0];
            std::uniform_real_distribution<double> moment(0.0, left * (early ? wallPerSimulated : rate));
            const GameRun run = play(script, moment(random), true, afterStores, seed);
            if (!early) {
                const int printedSince = static_cast<int>(run.dumps.size()) - afterStores;
                if (!run.killed || printedSince >= (wonAt ? 2 : 1)) rate *= 0.6;
                else if (printedSince <= 0) rate *= 1.15;
            }
            continue;
        }
        // Three kinds of play: rewards then a level; rewards then idling in the menu (where the
        // system kills an app it has put in the background); straight into a level.
        switch (random() % 3) {
            case 0: script.Start().SignIn().EnterShop().FreeCoins(4).LeaveShop().EnterLevel().Wait(2); break;
            case 1: script.Start().SignIn().EnterShop().FreeCoins(4).LeaveShop().Wait(8); break;
            default: script.Start().EnterLevel().Wait(4); break;
        }
        script.Quit();
        // One kill in four anywhere in the run, start-up and store opening included; the others
        // while the script plays: sign-in, flushes, scene loads, coin counts, the level.
        const bool anywhere = random() % 4 == 0;
        const double playing = script.simulatedSeconds() * wallPerSimulated;
        std::uniform_real_distribution<double> moment(0.0, anywhere ? boot + playing : playing);
        play(script, moment(random), !anywhere);
    }
    // A last, quiet run reads the store the storm left.
    SessionScript last(clockOf(runs));
    last.Start().Quit();
    play(last, std::nullopt, false);

    std::printf("STORM %s: %d kills in %d runs; %d stores that did not simply open, %d rewards lost\n", storm.name,
                kills, runs, troubleCount, lostCount);
    for (const auto& [phase, n] : killedAfter) std::printf("STORM   killed %-40s %d\n", phase.c_str(), n);
    std::printf("STORM   %s\n", ledger.Summary().c_str());
    for (const std::string& fault : ledger.faults()) std::printf("STORM   fault: %s\n", fault.c_str());
    std::fflush(stdout);

    EXPECT_GE(kills, wanted);
    EXPECT_TRUE(ledger.faults().empty()) << ledger.faults().size() << " faults; the first: " << ledger.faults().front();
    ASSERT_TRUE(ledger.last());
    EXPECT_EQ(ledger.last()->money, ledger.coinsExplained());
    auto opened = engine::PrefsStore::Open(data / "prefs.sqlite");
    EXPECT_EQ(opened.status, engine::OpenStatus::Ok) << opened.message;
}

INSTANTIATE_TEST_SUITE_P(Storms, KillStormTest,
                         testing::Values(Storm{"first", 20260504, 12}, Storm{"second", 777, 12},
                                         Storm{"prizes", 20261226, 5, Play::Prizes}),
                         [](const testing::TestParamInfo<Storm>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hardening
