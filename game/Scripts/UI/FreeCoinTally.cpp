#include "Scripts/UI/FreeCoinTally.h"

#include <tuple>

#include "Scripts/SceneInfo/StartInfo.h"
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

}  // namespace

std::optional<DateTime> FreeCoinTally::StoredDay() {
    if (!PlayerPrefs::HasKey(kDayKey)) return std::nullopt;
    const std::string stored = PlayerPrefs::GetString(kDayKey);
    std::optional<DateTime> day = DateTime::Parse(stored);
    if (!day) engine::Debug::Log("SHOP: stored " + std::string(kDayKey) + " \"" + stored +
                                 "\" cannot be read; the free-coin tally starts a new day");
    return day;
}

void FreeCoinTally::StoreToday() {
    PlayerPrefs::SetString(kDayKey, engine::WallClock::Now().Date().ToDefaultString());
}

bool FreeCoinTally::IsNewDay() {
    const std::optional<DateTime> day = StoredDay();
    return !day || CalendarDay(*day) < CalendarDay(engine::WallClock::Now());
}

int FreeCoinTally::OpenDay() {
    const bool hasCount = PlayerPrefs::HasKey(kCountKey);
    const bool hasDay = PlayerPrefs::HasKey(kDayKey);
    if ((!hasCount && !hasDay) || (hasDay && IsNewDay())) {
        PlayerPrefs::SetInt(kCountKey, 0);
        StoreToday();
        PlayerPrefs::Save();
        return 0;
    }
    if (hasDay) {
        const std::optional<DateTime> day = StoredDay();
        if (day && CalendarDay(*day) > CalendarDay(engine::WallClock::Now())) {
            engine::Debug::Log("SHOP: stored " + std::string(kDayKey) + " " + day->ToDefaultString() +
                               " lies in the future; the tally keeps its count for today");
            StoreToday();
            PlayerPrefs::Save();
        }
    }
    return Count();
}

int FreeCoinTally::Count() { return PlayerPrefs::GetInt(kCountKey); }

std::string FreeCoinTally::Text(int count) { return engine::Format("{0}/3", count); }

std::optional<int> FreeCoinTally::PayReward() {
    SceneInfo::StartInfo* bar = SceneInfo::StartInfo::Instance.Get();
    if (!bar) {
        engine::Debug::Log("SHOP: no profile bar to pay the free coins to; the reward is not counted");
        return std::nullopt;
    }
    // From the real balance: the bar's display may still be counting an earlier change.
    const int before = bar->Balance();
    bar->StartCountdown(before, before + kReward);
    if (bar->Balance() != before + kReward) {
        engine::Debug::Log("SHOP: the free coins would pass the coin ceiling; the reward is not counted");
        return std::nullopt;
    }
    StoreToday();
    const int count = Count() + 1;
    PlayerPrefs::SetInt(kCountKey, count);
    PlayerPrefs::Save();
    return count;
}

}  // namespace UI
