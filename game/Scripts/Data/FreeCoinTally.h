// The day's tally of free-coin rewards, kept in the settings store and shared by the weapon shop
// and the weapon selection panel: a reward or a new day in either counts for both.
//
// The day is stored as today's date at midnight in the one fixed text form of DateTime
// ("2026/03/14 00:00:00") and read back with the parser of that form. What the store may hold
// and what it means at the shop's entry:
//   no date and no count      the first run: a new day
//   a date before today       a new day
//   a date that cannot be read a new day (with a log line): an unreadable day must not lock the
//                             tally for good
//   a date up to a week ahead the clock was set back. Date and count stand: the tally goes on
//                             counting for that day, so setting the clock back and forward again
//                             never reopens a day that has had its three rewards
//   a date further ahead      written by a clock that was wrong. The count stands and the date
//                             becomes today's, so the tally neither starts afresh nor waits for
//                             that far day (which could lock it for years)
//   a count without a date    shown as it is; the next reward stores the date
// Whatever the stored day says, a calendar day never counts fewer rewards than the record of
// recent days (StoreKeys::SavemoneyDays, Data::RecentDays) holds for it: a day that was left when a clock far
// ahead was set right keeps its count when the clock comes back to it.
#pragma once
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace Data {

class FreeCoinTally {
public:
    static constexpr int kDailyLimit = 3;
    static constexpr int kReward = 300;
    static constexpr int kTrustedDaysAhead = 7;  // as far ahead as a stored day is honoured
    // A stored count below 0 or above this is damage: it is read as the nearest end of that
    // range, so that it neither unlocks the day (a negative count) nor overflows when counted on.
    static constexpr int kMostCount = 1'000'000;

    // The shop's entry: resets the tally on a new day, dates a day too far ahead back to today,
    // mends a count that is out of range, and returns the count to show.
    static int OpenDay();
    // True when the stored day is earlier than today or cannot be read.
    static bool IsNewDay();

    static int Count();
    static bool LimitReached() { return Count() >= kDailyLimit; }
    static std::string Text(int count);  // "2/3"

    // Pays the reward (Coins::Credit) and counts it. A reward of which nothing can be paid (the
    // balance is at the coin ceiling, or there is no bar) is not counted: nullopt. Otherwise the
    // new count, which reaches the file in the same commit as the coins.
    static std::optional<int> PayReward();

private:
    static std::optional<engine::DateTime> StoredDay();  // nullopt when absent or unreadable
    static long long DaysAhead(const engine::DateTime& day);  // of today; negative for a past day
    static void StoreToday();
    static void StoreCountedDay();  // today, or the trusted day ahead that the tally counts for
};

}  // namespace Data
