#include "Scripts/UI/FreeCoinTally.h"

#include <algorithm>
#include <tuple>

#include "Scripts/Data/Coins.h"
#include "Scripts/Data/RecentDays.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"

namespace UI {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;

// Calendar dates, not instants: a day stored under another UTC offset (summer time) is still
// the same day on the calendar.
auto CalendarDay(const DateTime& d) { return std::tuple(d.Year(), d.Month(), d.Day()); }

// What the record of recent days holds for today, in the count's range.
int RecordedToday() {
    return std::clamp(Data::RecentDays(FreeCoinTally::kDaysKey).CountOn(engine::WallClock::Now()), 0,
                      FreeCoinTally::kMostCount);
}

}  // namespace

std::optional<DateTime> FreeCoinTally::StoredDay() {
    if (!PlayerPrefs::HasKey(kDayKey)) return std::nullopt;
    const std::string stored = PlayerPrefs::GetString(kDayKey);
    std::optional<DateTime> day = DateTime::Parse(stored);
    if (!day) engine::Debug::Log("SHOP: stored " + std::string(kDayKey) + " \"" + stored +
                                 "\" cannot be read; the free-coin tally starts a new day");
    return day;
}

// Calendar days between local dates, whatever UTC offset each was stored under.
long long FreeCoinTally::DaysAhead(const DateTime& day) {
    return (day.Date().Ticks() - engine::WallClock::Now().Date().Ticks()) / DateTime::kTicksPerDay;
}

void FreeCoinTally::StoreToday() {
    PlayerPrefs::SetString(kDayKey, engine::WallClock::Now().Date().ToDefaultString());
}

void FreeCoinTally::StoreCountedDay() {
    const std::optional<DateTime> day = StoredDay();
    if (day && DaysAhead(*day) > 0 && DaysAhead(*day) <= kTrustedDaysAhead) return;
    StoreToday();
}

bool FreeCoinTally::IsNewDay() {
    const std::optional<DateTime> day = StoredDay();
    return !day || CalendarDay(*day) < CalendarDay(engine::WallClock::Now());
}

int FreeCoinTally::OpenDay() {
    const bool hasCount = PlayerPrefs::HasKey(kCountKey);
    const bool hasDay = PlayerPrefs::HasKey(kDayKey);
    if ((!hasCount && !hasDay) || (hasDay && IsNewDay())) {
        const int count = RecordedToday();
        PlayerPrefs::SetInt(kCountKey, count);
        StoreToday();
        PlayerPrefs::Save();
        return count;
    }
    if (const int stored = PlayerPrefs::GetInt(kCountKey); stored != Count()) {
        engine::Debug::Log("SHOP: stored " + std::string(kCountKey) + " " + std::to_string(stored) +
                           " is not a count of rewards; the tally reads " + std::to_string(Count()));
        PlayerPrefs::SetInt(kCountKey, Count());
        PlayerPrefs::Save();
    }
    if (hasDay) {
        const std::optional<DateTime> day = StoredDay();
        if (day && DaysAhead(*day) > kTrustedDaysAhead) {
            engine::Debug::Log("SHOP: stored " + std::string(kDayKey) + " " + day->ToDefaultString() +
                               " lies too far in the future; the tally keeps its count for today");
            PlayerPrefs::SetInt(kCountKey, std::max(Count(), RecordedToday()));
            StoreToday();
            PlayerPrefs::Save();
        }
    }
    return Count();
}

int FreeCoinTally::Count() { return std::clamp(PlayerPrefs::GetInt(kCountKey), 0, kMostCount); }

std::string FreeCoinTally::Text(int count) { return engine::Format("{0}/3", count); }

std::optional<int> FreeCoinTally::PayReward() {
    // Counted with the coins: the bar's store of the new balance flushes the count with it, so
    // a kill between two flushes can never leave coins paid but not counted.
    const int count = Count() + 1;
    const Coins::Change paid = Coins::Credit(kReward, "free coins", [count] {
        PlayerPrefs::SetInt(kCountKey, count);
        StoreCountedDay();
        if (const std::optional<DateTime> day = StoredDay()) Data::RecentDays(kDaysKey).Record(*day, count);
    });
    if (paid.moved == 0) {
        engine::Debug::Log("SHOP: no free coins could be paid (" + std::string(Coins::Name(paid.outcome)) +
                           "); the reward is not counted");
        return std::nullopt;
    }
    PlayerPrefs::Save();
    return count;
}

}  // namespace UI
