/*
 * Keeps a count and the day it belongs to as two store entries, and consults a third, the record
 * of recent days, whenever the tally is moved to today at the shop's entry. OpenDay has to run
 * before the count is relied on, because neither Count nor PayReward resets it on a new day.
 * PayReward writes count, day and record from inside the coin credit, so the three change only
 * when coins do.
 */
#include "Scripts/Data/FreeCoinTally.h"

#include <algorithm>
#include <tuple>

#include "Scripts/Data/Coins.h"
#include "Scripts/Data/RecentDays.h"
#include "Scripts/Data/StoreKeys.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Data {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;

// Calendar dates, not instants: a day stored under another UTC offset (summer time) is still
// the same day on the calendar.
auto CalendarDay(const DateTime& d) { return std::tuple(d.Year(), d.Month(), d.Day()); }

// What the record of recent days holds for today, in the count's range.
int RecordedToday() {
    return std::clamp(Data::RecentDays(StoreKeys::SavemoneyDays).CountOn(engine::WallClock::Now()), 0,
                      FreeCoinTally::kMostCount);
}

}  // namespace

std::optional<DateTime> FreeCoinTally::StoredDay() {
    if (!PlayerPrefs::HasKey(StoreKeys::SavecurrTime.name)) return std::nullopt;
    const std::string stored = PlayerPrefs::GetString(StoreKeys::SavecurrTime.name);
    std::optional<DateTime> day = DateTime::Parse(stored);
    if (!day) engine::Debug::Log("SHOP: stored " + std::string(StoreKeys::SavecurrTime.name) + " \"" + stored +
                                 "\" cannot be read; the free-coin tally starts a new day");
    return day;
}

// Calendar days between local dates, whatever UTC offset each was stored under.
long long FreeCoinTally::DaysAhead(const DateTime& day) {
    // Both sides are cut to midnight first, so the difference is whole days: 01:00 tomorrow seen
    // from 23:00 today gives 1, not 0.
    return (day.Date().Ticks() - engine::WallClock::Now().Date().Ticks()) / DateTime::kTicksPerDay;
}

void FreeCoinTally::StoreToday() {
    PlayerPrefs::SetString(StoreKeys::SavecurrTime.name, engine::WallClock::Now().Date().ToDefaultString());
}

void FreeCoinTally::StoreCountedDay() {
    const std::optional<DateTime> day = StoredDay();
    // A day 1 to 7 ahead is left in place, so the next reward goes on counting for it; a past,
    // missing, unreadable or farther day becomes today.
    if (day && DaysAhead(*day) > 0 && DaysAhead(*day) <= kTrustedDaysAhead) return;
    StoreToday();
}

bool FreeCoinTally::IsNewDay() {
    const std::optional<DateTime> day = StoredDay();
    return !day || CalendarDay(*day) < CalendarDay(engine::WallClock::Now());
}

int FreeCoinTally::OpenDay() {
    const bool hasCount = PlayerPrefs::HasKey(StoreKeys::SavemoneyCount.name);
    const bool hasDay = PlayerPrefs::HasKey(StoreKeys::SavecurrTime.name);
    // A count without a date fails both halves of this test and is kept as it is, while a date
    // that is past or unreadable starts a new day.
    if ((!hasCount && !hasDay) || (hasDay && IsNewDay())) {
        // The new day starts from the record rather than from 0: if today already has 3 rewards
        // there, the limit is reached at once.
        const int count = RecordedToday();
        PlayerPrefs::SetInt(StoreKeys::SavemoneyCount.name, count);
        StoreToday();
        PlayerPrefs::Save();
        return count;
    }
    if (const int stored = PlayerPrefs::GetInt(StoreKeys::SavemoneyCount.name); stored != Count()) {
        engine::Debug::Log("SHOP: stored " + std::string(StoreKeys::SavemoneyCount.name) + " " + std::to_string(stored) +
                           " is not a count of rewards; the tally reads " + std::to_string(Count()));
        PlayerPrefs::SetInt(StoreKeys::SavemoneyCount.name, Count());
        PlayerPrefs::Save();
    }
    if (hasDay) {
        const std::optional<DateTime> day = StoredDay();
        if (day && DaysAhead(*day) > kTrustedDaysAhead) {
            engine::Debug::Log("SHOP: stored " + std::string(StoreKeys::SavecurrTime.name) + " " + day->ToDefaultString() +
                               " lies too far in the future; the tally keeps its count for today");
            // The larger count wins: a stored 1 with 3 recorded for today gives 3, and a stored 2
            // with nothing recorded stays 2.
            PlayerPrefs::SetInt(StoreKeys::SavemoneyCount.name, std::max(Count(), RecordedToday()));
            StoreToday();
            PlayerPrefs::Save();
        }
    }
    return Count();
}

int FreeCoinTally::Count() { return std::clamp(PlayerPrefs::GetInt(StoreKeys::SavemoneyCount.name), 0, kMostCount); }

std::string FreeCoinTally::Text(int count) { return engine::Format("{0}/3", count); }

std::optional<int> FreeCoinTally::PayReward() {
    // Counted with the coins: the bar's store of the new balance flushes the count with it, so
    // a kill between two flushes can never leave coins paid but not counted.
    const int count = Count() + 1;
    const Coins::Change paid = Coins::Credit(kReward, "free coins", [count] {
        PlayerPrefs::SetInt(StoreKeys::SavemoneyCount.name, count);
        // Must come before the day is read back on the next line, since the record has to be filed
        // under the day the tally counts for, which may be a trusted day ahead and not today.
        StoreCountedDay();
        if (const std::optional<DateTime> day = StoredDay()) Data::RecentDays(StoreKeys::SavemoneyDays).Record(*day, count);
    });
    // Judged by the coins moved, not by the outcome: at a balance of 9900 only 100 of the 300 fit
    // and the outcome is OverCeiling, yet the reward counts.
    if (paid.moved == 0) {
        engine::Debug::Log("SHOP: no free coins could be paid (" + std::string(Coins::Name(paid.outcome)) +
                           "); the reward is not counted");
        return std::nullopt;
    }
    PlayerPrefs::Save();
    return count;
}

}  // namespace Data
