// The wall clock moved back and forth around every stamp the game stores (the power's QuitTime,
// the free-coin tally's day, the sign-in day): by a minute across midnight, an hour, a day, a
// year, to before every stamp and back, both while the game runs (`clock` in the script) and
// between runs (`--clock`). After every step the store must add up: no coins made or lost, at
// most one sign-in claim and three free-coin rewards a day, power within its bounds, every stamp
// readable (RewardLedger says exactly what is checked).
#include <gtest/gtest.h>

#include <cstdio>

#include "GameRun.h"
#include "RewardLedger.h"
#include "../e2e/E2eFolder.h"
#include "SessionScript.h"

namespace hardening {
namespace {

using engine::DateTime;

constexpr double kMinute = 60, kHour = 3600, kDay = 86400;

class ClockSweepTest : public testing::Test {
protected:
    // One run of the game with `script`, every printed store handed to the ledger.
    void Play(const std::string& what, SessionScript& script) {
        script.Quit();
        const auto file = folder.Write("session" + std::to_string(++session_) + ".txt", script.text());
        RunOptions options;
        options.dataDir = folder / "data";
        options.clock = script.startClock();
        options.script = file;
        const GameRun run = RunGame(options);
        SCOPED_TRACE(what);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.ErrorLines().empty()) << run.output;
        EXPECT_TRUE(run.StoreTrouble().empty()) << run.output;
        ASSERT_EQ(run.dumps.size(), script.marks().size()) << run.output;
        const size_t faultsBefore = ledger.faults().size();
        for (size_t i = 0; i < run.dumps.size(); ++i) ledger.Observe(run.dumps[i], script.marks()[i]);
        std::printf("SWEEP %2d %-44s %s  (%.1f s)\n", session_, what.c_str(), ledger.last()->Brief().c_str(),
                    run.wallSeconds);
        for (size_t i = faultsBefore; i < ledger.faults().size(); ++i)
            std::printf("SWEEP    fault: %s\n", ledger.faults()[i].c_str());
        std::fflush(stdout);
    }

    e2e::E2eFolder folder;
    RewardLedger ledger;
    int session_ = 0;
};

TEST_F(ClockSweepTest, MovingTheClockAroundEveryStampNeitherMakesNorLosesRewards) {
    // A minute before midnight, so that a minute's move changes the calendar day.
    const DateTime base{2026, 3, 14, 23, 59, 20, 0, 60};
    const auto at = [&](double seconds) { return base.AddSeconds(seconds); };

    {
        SessionScript s(at(0));
        s.Start().SignIn().EnterShop().FreeCoins(4).MoveClock(+kMinute);  // past midnight in the shop
        s.LeaveShop().EnterShop().FreeCoins(4).MoveClock(-kMinute).LeaveShop().EnterShop().FreeCoins(1);
        s.MoveClock(+kMinute).LeaveShop().EnterShop().FreeCoins(1).LeaveShop().EnterLevel();
        Play("first run, +-1 minute across midnight", s);
    }
    {
        SessionScript s(at(2 * kMinute));
        s.Start().SignIn().EnterShop().FreeCoins(2).LeaveShop().EnterLevel();
        Play("restarted the next day", s);
    }
    {
        SessionScript s(at(-kMinute));
        s.Start().SignIn().EnterShop().FreeCoins(2).LeaveShop();
        Play("-1 minute: before midnight again", s);
    }
    {
        SessionScript s(at(3 * kMinute));
        s.Start().SignIn().EnterShop().FreeCoins(4).LeaveShop();
        Play("+1 minute: after midnight again", s);
    }
    {
        SessionScript s(at(kHour + 3 * kMinute));
        s.Start().EnterLevel();
        Play("+1 hour", s);
    }
    {
        SessionScript s(at(30 * kMinute));
        s.Start().EnterLevel();
        Play("-1 hour: before the power's stamp", s);
    }
    {
        SessionScript s(at(kHour + 31 * kMinute));
        s.Start().EnterLevel();
        Play("+1 hour: back after it", s);
    }
    {
        SessionScript s(at(kDay + 2 * kHour));
        s.Start().SignIn().EnterShop().FreeCoins(4).MoveClock(-kDay).LeaveShop().EnterShop().FreeCoins(2);
        s.MoveClock(+kDay).LeaveShop().EnterShop().FreeCoins(4).MoveClock(+kHour).MoveClock(-kHour).LeaveShop();
        s.EnterLevel();
        Play("+1 day; -1 day and back in the shop", s);
    }
    {
        SessionScript s(at(3 * kHour));
        s.Start().SignIn().EnterShop().FreeCoins(2).LeaveShop();
        Play("-1 day, restarted", s);
    }
    {
        SessionScript s(at(kDay + 3 * kHour));
        s.Start().SignIn().EnterShop().FreeCoins(2).LeaveShop().EnterLevel();
        Play("+1 day, restarted", s);
    }
    {
        SessionScript s(at(3 * kDay + 3 * kHour));
        s.Start().SignIn().EnterShop().FreeCoins(2).LeaveShop().EnterLevel();
        Play("+2 days: a day missed", s);
    }
    {
        SessionScript s(at(3 * kDay + 365 * kDay - 12 * kHour));
        s.Start().SignIn().EnterShop().FreeCoins(4).LeaveShop().EnterLevel();
        Play("+1 year", s);
    }
    {
        SessionScript s(at(-4 * kDay));
        s.Start().SignIn().EnterShop().FreeCoins(2).LeaveShop().EnterLevel();
        Play("before every stamp", s);
    }
    {
        SessionScript s(at(3 * kDay + 365 * kDay - 11 * kHour));
        s.Start().SignIn().EnterShop().FreeCoins(4).LeaveShop();
        Play("back to the same day a year ahead", s);
    }

    {
        // A script's step of 10^10 s (317 years) each way: the clock lands on a real date and
        // comes back, and nothing the store holds is bent by it.
        SessionScript s(at(3 * kDay + 365 * kDay - 10 * kHour));
        s.Start().MoveClock(+1e10).MoveClock(-1e10).EnterShop().FreeCoins(1).LeaveShop();
        Play("+-10^10 s while the game runs", s);
    }

    std::printf("SWEEP summary: %s\n", ledger.Summary().c_str());
    for (const auto& [day, n] : ledger.figures().claimsByDay) std::printf("SWEEP   claims on %s: %d\n", day.c_str(), n);
    for (const auto& [day, n] : ledger.figures().rewardsByDay)
        std::printf("SWEEP   free-coin rewards on %s: %d\n", day.c_str(), n);
    EXPECT_TRUE(ledger.faults().empty()) << ledger.faults().size() << " faults; the first: " << ledger.faults().front();
    ASSERT_TRUE(ledger.last());
    EXPECT_EQ(ledger.last()->money, ledger.coinsExplained());
}

}  // namespace
}  // namespace hardening
