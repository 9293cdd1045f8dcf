// The one way the game changes the coin balance. Every reward goes through Credit and every
// purchase through Spend; both start from the profile bar's real balance (not the number its
// display is counting through) and hand the new balance to the bar's StartCountdown, which
// counts the display and stores it.
//
//   const Coins::Change paid = Coins::Credit(300, "free coins", [] { /* the tally, same commit */ });
//   if (paid.outcome == Coins::Outcome::Done) ...
//
// The ceiling rule: a credit never takes the balance past kCeiling. What fits is credited, the
// rest is not, and the bar shows its coin-limit notice. A balance already above the ceiling (a
// valid save may hold up to 10^9) takes no credit, but spending from it is never refused.
//
// `alongside` is written to the store before the bar stores the new balance, so the bar's flush
// commits both in one transaction: a purchase's ownership, a tally's count. It runs only when
// the balance changes.
#pragma once
#include <functional>
#include <string_view>

class Coins {
public:
    static constexpr int kCeiling = 10000;

    enum class Outcome {
        Done,         // the whole amount moved
        OverCeiling,  // a credit cut (maybe to nothing) at the ceiling; the notice shows
        Short,        // a price above the balance: nothing is taken
        NoBar,        // no profile bar: nothing moves
    };
    struct Change {
        Outcome outcome;
        int moved;  // coins actually credited or taken
    };

    static Change Credit(int amount, std::string_view why, const std::function<void()>& alongside = {});
    static Change Spend(int price, std::string_view why, const std::function<void()>& alongside = {});

    static const char* Name(Outcome outcome);
};
