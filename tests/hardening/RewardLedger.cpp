#include "RewardLedger.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace hardening {

namespace {

constexpr int kCoinCeiling = 10000;
constexpr int kFreeCoins = 300;
constexpr int kFreeCoinsADay = 3;
constexpr int kFullPower = 5;
constexpr double kUnitSeconds = 3600;
// How far the wall clock of a mark may lie from the moment the game read it: the catch-up runs
// while the start scene starts, a second or two before the store is printed.
constexpr double kClockSlack = 5;

bool SameRecord(const SignInData& a, const SignInData& b) {
    return a.consecutiveDays == b.consecutiveDays && a.lastSignInDate == b.lastSignInDate;
}

// The units a catch-up may credit after `elapsed` seconds away, from the stored power and the
// stored seconds until full.
int UnitsDue(int power, float numTime, double elapsed) {
    if (power >= kFullPower || elapsed <= 0) return 0;
    if (elapsed >= numTime) return kFullPower - power;
    double c = std::fmod(static_cast<double>(numTime), kUnitSeconds);
    if (c <= 0 && numTime > 0) c = kUnitSeconds;
    const int units = elapsed < c ? 0 : 1 + static_cast<int>((elapsed - c) / kUnitSeconds);
    return std::min(units, kFullPower - power);
}

std::string Signed(int n) { return (n > 0 ? "+" : "") + std::to_string(n); }

// What a credit of `amount` pays on `balance`: the coin ceiling cuts it to what fits.
int UnderCeiling(int balance, int amount) { return std::clamp(kCoinCeiling - balance, 0, amount); }

}  // namespace

std::string DayKey(const engine::DateTime& when) { return when.Date().ToDefaultString().substr(0, 10); }

void RewardLedger::Fault(const ScriptMark& mark, const StoreSnapshot& before, const StoreSnapshot& after,
                         const std::string& what) {
    faults_.push_back(std::string(ToString(mark.action)) + " at " + mark.clock.ToIsoString().substr(0, 19) + ": " +
                      what + "\n      before: " + before.Brief() + "\n      after:  " + after.Brief());
}

std::optional<RewardLedger::Claim> RewardLedger::CheckClaim(const StoreSnapshot& before, const StoreSnapshot& after,
                                                            const ScriptMark& mark) {
    if (SameRecord(before.signIn, after.signIn)) return std::nullopt;
    Claim claim;
    const int day = after.signIn.consecutiveDays;
    if (day < 1 || day > SignInData::kCalendarDays) {
        Fault(mark, before, after, "the sign-in record changed to day " + std::to_string(day));
        return claim;
    }
    if (before.signIn.consecutiveDays == SignInData::kCalendarDays)
        Fault(mark, before, after, "a claim after the seventh day finished the calendar");

    const std::optional<engine::DateTime> claimed = engine::DateTime::Parse(after.signIn.lastSignInDate);
    if (!claimed) return claim;  // listed as unreadable already
    const std::string key = DayKey(*claimed);
    // The claim happened between the two prints: its date lies between theirs.
    const engine::DateTime from = lastClock_ ? std::min(*lastClock_, mark.clock) : mark.clock;
    const engine::DateTime to = lastClock_ ? std::max(*lastClock_, mark.clock) : mark.clock;
    if (key < DayKey(from) || key > DayKey(to))
        Fault(mark, before, after, "the claim is dated " + key + ", not the day it was made");

    int wanted = 1;
    if (before.signIn.consecutiveDays > 0) {
        if (const auto last = engine::DateTime::Parse(before.signIn.lastSignInDate)) {
            const long long gap = (claimed->Date().Ticks() - last->Date().Ticks()) / engine::DateTime::kTicksPerDay;
            if (gap == 1) wanted = before.signIn.consecutiveDays + 1;
        }
    }
    if (day != wanted)
        Fault(mark, before, after, "the claim gave day " + std::to_string(day) + "; the calendar was at day " +
                                       std::to_string(wanted));

    ++figures_.signInClaims;
    if (++figures_.claimsByDay[key] > 1)
        Fault(mark, before, after, "sign-in claim number " + std::to_string(figures_.claimsByDay[key]) + " on " + key);

    const SignInReward& reward = SignManager::RewardOfDay(day);
    if (reward.kind == SignInReward::Kind::Coins) {
        claim.coins = UnderCeiling(before.money, reward.amount);
        figures_.signInCoins += claim.coins;
        if (claim.coins < reward.amount) ++figures_.refusedAtCeiling;
    } else if (reward.kind == SignInReward::Kind::Power) {
        claim.power = reward.amount;
    }
    return claim;
}

// Returns the free-coin rewards counted in this step (0 or 1).
int RewardLedger::CheckTally(const StoreSnapshot& before, const StoreSnapshot& after, const ScriptMark& mark) {
    const int from = before.tallyCount, to = after.tallyCount;
    if (to == from) {
        if (mark.action == Action::FreeCoins && UnderCeiling(before.money, kFreeCoins) == 0) ++figures_.refusedAtCeiling;
        return 0;
    }
    if (to == from + 1) {
        // A reward hidden by a kill was taken in the run before this one.
        const engine::DateTime when = mark.action == Action::StoredAtStart && lastClock_ ? *lastClock_ : mark.clock;
        const std::string key = DayKey(when);
        ++figures_.freeCoinRewards;
        if (++figures_.rewardsByDay[key] > kFreeCoinsADay)
            Fault(mark, before, after, "free-coin reward number " + std::to_string(figures_.rewardsByDay[key]) + " on " + key);
        return 1;
    }
    // A new day starts at the count the game's record of recent days holds for it: 0, or what
    // that day had before a wrong clock moved the tally away from it.
    const bool newDay = after.tallyDay && (!before.tallyDay || DayKey(*after.tallyDay) != DayKey(*before.tallyDay));
    if (to == 0 || (newDay && to > 0 && to <= kFreeCoinsADay)) {
        const std::string today = DayKey(mark.clock);
        if (to < from && before.tallyDay && DayKey(*before.tallyDay) >= today)
            Fault(mark, before, after, "the tally started afresh although its day " + DayKey(*before.tallyDay) +
                                           " is not over (today is " + today + ")");
        return 0;
    }
    Fault(mark, before, after, "the free-coin tally moved from " + std::to_string(from) + " to " + std::to_string(to));
    return 0;
}

void RewardLedger::CheckPower(const StoreSnapshot& before, const StoreSnapshot& after, const ScriptMark& mark,
                              int rewardUnits) {
    const int change = after.power - before.power;
    if (after.power < 0) Fault(mark, before, after, "power below 0");

    if (mark.action == Action::Started) {
        if (change < 0) Fault(mark, before, after, "the start took power away");
        if (before.power >= kFullPower) return;
        if (after.power > kFullPower) Fault(mark, before, after, "the catch-up filled power past full");
        if (!before.quitTime) {
            if (change != 0) Fault(mark, before, after, "power caught up without a stored QuitTime");
            return;
        }
        const engine::DateTime quit = *before.quitTime;
        const int most = UnitsDue(before.power, before.numTime, (mark.clock - quit) + kClockSlack);
        const int least = UnitsDue(before.power, before.numTime, (*lastClock_ - quit) - kClockSlack);
        if (change > most)
            Fault(mark, before, after, Signed(change) + " units for the time away; at most " + std::to_string(most) +
                                           " are due since " + quit.ToIsoString());
        if (change < least && !mark.cut)
            Fault(mark, before, after, Signed(change) + " units for the time away; " + std::to_string(least) +
                                           " are due since " + quit.ToIsoString());
        if (change <= 0) return;
        // A stamp older than an earlier catch-up credits that stretch of time a second time. One
        // case is sound: a catch-up that left the fifth unit to the next frame stamps it there,
        // and a kill before that stamp was flushed leaves the older one, from which the next
        // start gives the same fifth unit.
        const bool fifthUnitAgain = before.power == kFullPower - 1 && after.power == kFullPower;
        if (creditedUntil_ && quit < creditedUntil_->AddSeconds(-kClockSlack) && !fifthUnitAgain)
            Fault(mark, before, after, "the catch-up counted from " + quit.ToIsoString() +
                                           " again; the time up to " + creditedUntil_->ToIsoString() +
                                           " had been credited already");
        creditedUntil_ = mark.clock;
        figures_.unitsCaughtUp += change;
        return;
    }

    // Besides a reward, the countdown of a running game may add one unit below full.
    if (change > rewardUnits + 1 || (after.power > kFullPower && change > rewardUnits))
        Fault(mark, before, after, "power " + Signed(change) + " with rewards of " + Signed(rewardUnits) + " units");
    if (change < 0) {
        // A level entry spends one unit; a kill loses what regenerated in the run but was not
        // flushed (the stamp brings it back at the next start).
        // A cut step is seen at the next start, across the kill.
        if (mark.action == Action::LevelEntered && change == -1) ++figures_.unitsSpent;
        else if (mark.action == Action::StoredAtStart || mark.cut) figures_.unitsSpent += -change;
        else Fault(mark, before, after, "power " + Signed(change) + " with no level entered");
    }
}

int RewardLedger::CheckPrizes(const StoreSnapshot& before, const StoreSnapshot& after, const ScriptMark& mark,
                              int& rewardUnits) {
    const int coins = after.money - before.money;
    const int info = after.information - before.information, radar = after.radar - before.radar;
    const int power = after.power - before.power;
    switch (mark.action) {
        case Action::WheelPrize: {
            // One prize of the wheel's six, and only one: 150, 50 or 100 coins (as far as the
            // ceiling lets them in), 2 units of power, an information hint or three radar hints.
            const bool coinPrize = coins > 0 && (coins == 150 || coins == 50 || coins == 100 ||
                                                 after.money == kCoinCeiling);
            const int kinds = (coins != 0) + (info != 0) + (radar != 0) + (power >= 2);
            const bool onePrize = kinds == 1 && (coins == 0 || coinPrize) && (info == 0 || info == 1) &&
                                  (radar == 0 || radar == 3);
            const bool atCeiling = before.money >= kCoinCeiling && kinds == 0;  // a coin prize with no room
            if (kinds > 1 || (kinds == 1 && !onePrize))
                Fault(mark, before, after, "the wheel's step holds more or other than one prize");
            else if (kinds == 0 && !mark.cut && !atCeiling)
                Fault(mark, before, after, "the prize message shows but its prize is not stored");
            if (kinds == 1 && onePrize) {
                ++figures_.wheelPrizes;
                figures_.wheelPrizeCoins += std::max(coins, 0);
                if (power >= 2) rewardUnits = 2;
            }
            return std::max(coins, 0);
        }
        case Action::LevelWon: {
            // No progress stored is level 1.
            const int from = std::max(before.savepro, 1), to = std::max(after.savepro, 1);
            if (to != from + 1 && !(mark.cut && to == from))
                Fault(mark, before, after, "the progress went from " + std::to_string(from) + " to " +
                                               std::to_string(to) + " with one level won");
            if (to > from) ++figures_.levelsWon;
            // Up to three landing coins of 100 (the third flies unseen), cut at the ceiling.
            if (coins < 0 || coins > 300 || (coins % 100 != 0 && after.money != kCoinCeiling))
                Fault(mark, before, after, "coins " + Signed(coins) + " for a won level");
            figures_.victoryCoins += std::max(coins, 0);
            return coins;
        }
        case Action::WonWheelPaid: {
            // The base is the stars' 0 to 200 coins plus 100 to 199, the multiplier 1 to 4.
            constexpr int kMostPayout = 4 * (200 + 199);
            if (coins < 0 || coins > kMostPayout)
                Fault(mark, before, after, "coins " + Signed(coins) + " for the victory wheel");
            else if (coins == 0 && !mark.cut && before.money < kCoinCeiling)
                Fault(mark, before, after, "the victory wheel's video was watched but its offer is not stored");
            if (coins > 0) {
                ++figures_.wheelPayouts;
                figures_.wheelPayoutCoins += coins;
            }
            return coins;
        }
        default: return 0;  // the wheel's icons, its closing and the victory wheel's video add nothing
    }
}

void RewardLedger::Observe(const StoreSnapshot& store, const ScriptMark& mark) {
    if (!last_) {
        for (const std::string& u : store.unreadable) faults_.push_back("unreadable at the start: " + u);
        last_ = store;
        lastClock_ = mark.clock;
        coins_ = store.money;
        return;
    }
    const StoreSnapshot before = *last_;
    for (const std::string& u : store.unreadable) Fault(mark, before, store, "cannot be read back: " + u);

    if (mark.clock < lastClock_->AddSeconds(-1)) creditedUntil_.reset();  // set back: the game trusts it

    const Claim claim = CheckClaim(before, store, mark).value_or(Claim{});
    const int rewards = CheckTally(before, store, mark);
    int prizeUnits = 0;
    const int prizeCoins = CheckPrizes(before, store, mark, prizeUnits);
    CheckPower(before, store, mark, claim.power + prizeUnits);

    const int explained =
        claim.coins + UnderCeiling(before.money + claim.coins, kFreeCoins) * rewards + prizeCoins;
    if (store.money - before.money != explained)
        Fault(mark, before, store, "coins " + Signed(store.money - before.money) + "; the rewards of the step explain " +
                                       Signed(explained));
    coins_ += explained;
    if (store.money != coins_) coins_ = store.money;  // reported once; later steps are checked from here

    last_ = store;
    lastClock_ = mark.clock;
}

std::string RewardLedger::Summary() const {
    std::ostringstream out;
    out << figures_.signInClaims << " sign-in claims (" << figures_.signInCoins << " coins), "
        << figures_.freeCoinRewards << " free-coin rewards (" << figures_.freeCoinRewards * kFreeCoins << " coins), "
        << figures_.refusedAtCeiling << " refused at the ceiling, " << figures_.unitsCaughtUp
        << " power units caught up, " << figures_.unitsSpent << " spent, " << figures_.wheelPrizes
        << " lucky-wheel prizes (" << figures_.wheelPrizeCoins << " coins), " << figures_.levelsWon
        << " levels won (" << figures_.victoryCoins << " coins), " << figures_.wheelPayouts
        << " victory-wheel payouts (" << figures_.wheelPayoutCoins << " coins); balance " << (last_ ? last_->money : 0)
        << " = 100 + rewards " << coins_ - 100;
    int mostClaims = 0, mostRewards = 0;
    for (const auto& [day, n] : figures_.claimsByDay) mostClaims = std::max(mostClaims, n);
    for (const auto& [day, n] : figures_.rewardsByDay) mostRewards = std::max(mostRewards, n);
    out << "; most on one day: " << mostClaims << " claims, " << mostRewards << " free-coin rewards";
    return out.str();
}

}  // namespace hardening
