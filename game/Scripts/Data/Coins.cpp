/*
 * Adds coins to and takes coins from the balance held by the profile bar, keeping no state here.
 * Both directions look up the bar, read its balance, run the caller's extra step and then hand the
 * old and new totals to the bar's countdown. The returned outcome and amount tell the caller what
 * really moved.
 */
#include "Scripts/Data/Coins.h"

#include <algorithm>
#include <string>

#include "Scripts/SceneInfo/StartInfo.h"
#include "engine/core/Debug.h"

namespace {

using SceneInfo::StartInfo;

void Log(std::string_view why, const std::string& what) {
    engine::Debug::Log("COINS: " + std::string(why) + ": " + what);
}

}  // namespace

static_assert(Coins::kCeiling == StartInfo::kMoneyCeiling, "one ceiling for the bar and for every change");

Coins::Change Coins::Credit(int amount, std::string_view why, const std::function<void()>& alongside) {
    StartInfo* bar = StartInfo::Instance.Get();
    if (!bar) {
        Log(why, "no profile bar; " + std::to_string(amount) + " coins cannot be credited");
        return {Outcome::NoBar, 0};
    }
    // A negative amount would pass through the min below as a negative move and come back as Done.
    if (amount <= 0) return {Outcome::Done, 0};
    const int from = bar->Balance();
    // Worked out as room under the ceiling, never as from + amount: any reward on a balance
    // near the int limit would overflow.
    const int room = std::max(0, kCeiling - from);
    const int moved = std::min(amount, room);
    // With 30 coins of room, a credit of 50 moves 30 and reports 20 as lost. With no room,
    // alongside is not run either.
    if (moved > 0) {
        if (alongside) alongside();
        bar->StartCountdown(from, from + moved);
    }
    if (moved == amount) return {Outcome::Done, moved};
    bar->ShowCoinLimitNotice();
    Log(why, std::to_string(amount - moved) + " of " + std::to_string(amount) + " coins lie above the ceiling of " +
                 std::to_string(kCeiling) + " and are not credited");
    return {Outcome::OverCeiling, moved};
}

Coins::Change Coins::Spend(int price, std::string_view why, const std::function<void()>& alongside) {
    StartInfo* bar = StartInfo::Instance.Get();
    if (!bar) {
        Log(why, "no profile bar to pay " + std::to_string(price) + " coins from");
        return {Outcome::NoBar, 0};
    }
    // Subtracting a negative price would raise the balance.
    if (price < 0) {
        Log(why, "a price of " + std::to_string(price) + " coins is no price; nothing is taken");
        return {Outcome::Short, 0};
    }
    const int from = bar->Balance();
    // A refused payment leaves before alongside runs. Past this line price is between 0 and from,
    // so the subtraction cannot go below zero.
    if (from < price) return {Outcome::Short, 0};
    if (alongside) alongside();
    bar->StartCountdown(from, from - price);
    return {Outcome::Done, price};
}

const char* Coins::Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Done: return "done";
        case Outcome::OverCeiling: return "over the ceiling";
        case Outcome::Short: return "short";
        case Outcome::NoBar: return "no bar";
    }
    // Reached by a value that matches no case above.
    return "?";
}
