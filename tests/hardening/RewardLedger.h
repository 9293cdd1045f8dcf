// Checks a sequence of printed stores, across runs, clock moves and kills, against what the
// game may do between two of them: no coins made or lost (every change of the balance is one
// reward of the step, as far as the coin ceiling lets it in), at most one sign-in claim and three
// free-coin rewards on one calendar day, the calendar advancing as it should, power between 0
// and full unless a reward took it higher, the catch-up crediting no more units than the time
// away allows and no stretch of time twice, and every stored stamp readable.
//
// A step that a kill cut short may have run in full, in part or not at all: it is held to what
// it may do at most, not to what it must do. A step that ran in full is held to what it must do
// too: a lucky-wheel prize is stored by the time its message shows, a victory wheel's payout by
// the time its watched video has closed.
//
// A clock set back by more than a week is taken by the game for a clock that was wrong: the
// sign-in and the tally then trust today's date over a stamp that far ahead, and their record
// of recent days keeps the far day from being opened twice. The per-day limits hold across it.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SessionScript.h"
#include "StoreSnapshot.h"

namespace hardening {

struct LedgerFigures {
    int signInClaims = 0;
    int signInCoins = 0;
    int freeCoinRewards = 0;
    int refusedAtCeiling = 0;   // rewards the coin ceiling cut or turned away
    int unitsCaughtUp = 0;      // power credited for time away
    int unitsSpent = 0;
    int wheelPrizes = 0;        // lucky-wheel prizes found stored while their message showed
    int wheelPrizeCoins = 0;
    int levelsWon = 0;
    int victoryCoins = 0;       // the coins of the victory panel's stars
    int wheelPayouts = 0;       // victory-wheel offers paid for a watched video
    int wheelPayoutCoins = 0;
    std::map<std::string, int> claimsByDay;   // calendar day of the wall clock -> claims
    std::map<std::string, int> rewardsByDay;  // calendar day of the wall clock -> free-coin rewards
};

class RewardLedger {
public:
    // The store printed at `mark`. The first one is where the checks start.
    void Observe(const StoreSnapshot& store, const ScriptMark& mark);

    const std::vector<std::string>& faults() const { return faults_; }
    const LedgerFigures& figures() const { return figures_; }
    const std::optional<StoreSnapshot>& last() const { return last_; }
    int coinsExplained() const { return coins_; }
    std::string Summary() const;

private:
    struct Claim {
        int coins = 0, power = 0;
    };
    void Fault(const ScriptMark& mark, const StoreSnapshot& before, const StoreSnapshot& after, const std::string& what);
    std::optional<Claim> CheckClaim(const StoreSnapshot& before, const StoreSnapshot& after, const ScriptMark& mark);
    int CheckTally(const StoreSnapshot& before, const StoreSnapshot& after, const ScriptMark& mark);
    void CheckPower(const StoreSnapshot& before, const StoreSnapshot& after, const ScriptMark& mark, int rewardUnits);
    // The lucky wheel's and the victory panel's steps: the coins they explain, and the power
    // units in `rewardUnits`.
    int CheckPrizes(const StoreSnapshot& before, const StoreSnapshot& after, const ScriptMark& mark, int& rewardUnits);

    std::optional<StoreSnapshot> last_;
    std::optional<engine::DateTime> lastClock_;
    std::optional<engine::DateTime> creditedUntil_;  // the latest boot whose catch-up credited a unit
    int coins_ = 100;                                // the first-run purse plus every reward explained
    LedgerFigures figures_;
    std::vector<std::string> faults_;
};

std::string DayKey(const engine::DateTime& when);  // "2026/03/14"

}  // namespace hardening
