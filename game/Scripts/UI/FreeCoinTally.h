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
//   a date after today        the clock was set back. The count stands and the date becomes
//                             today's, so the tally neither starts afresh (which would give more
//                             than three rewards on the day the tally covers) nor waits for that
//                             future day (which could lock it for years)
//   a count without a date    shown as it is; the next reward stores the date
#pragma once
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace UI {

class FreeCoinTally {
public:
    static constexpr int kDailyLimit = 3;
    static constexpr int kReward = 300;
    static constexpr const char* kCountKey = "SavemoneyCount";
    static constexpr const char* kDayKey = "SavecurrTime";

    // The shop's entry: resets the tally on a new day, dates a day from the future back to today,
    // and returns the count to show.
    static int OpenDay();
    // True when the stored day is earlier than today or cannot be read.
    static bool IsNewDay();

    static int Count();
    static bool LimitReached() { return Count() >= kDailyLimit; }
    static std::string Text(int count);  // "2/3"

    // Pays the reward through the profile bar and counts it. A reward the bar refuses (it would
    // pass the coin ceiling) or that has no bar to go to is neither paid nor counted: nullopt.
    // Otherwise the new count.
    static std::optional<int> PayReward();

private:
    static std::optional<engine::DateTime> StoredDay();  // nullopt when absent or unreadable
    static void StoreToday();
};

}  // namespace UI
