// The stored record of recent days behind the daily limits: its text form, what damage does to
// it, and how many days it keeps.
#include <gtest/gtest.h>

#include "../FreshGame.h"
#include "Scripts/Data/RecentDays.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using Data::RecentDays;

constexpr StoreKeys::StringKey kTestDays{"TestDays", ""};

TEST(RecentDaysTest, TheTextFormReadsWhatItCanAndSaysWhatItLeftOut) {
    const struct {
        const char* text;
        RecentDays::Entries entries;
        bool problem;
    } rows[] = {
        {"", {}, false},
        {"2026/03/14=3", {{"2026/03/14", 3}}, false},
        {"2026/03/14=3;2027/03/17=1", {{"2026/03/14", 3}, {"2027/03/17", 1}}, false},
        {"2026/03/14=1;2026/03/14=2", {{"2026/03/14", 2}}, false},  // the later entry of a day wins
        {"2026/03/14=3;nonsense;2027/03/17=1", {{"2026/03/14", 3}, {"2027/03/17", 1}}, true},
        {"2026/02/30=1", {}, true},       // no such day
        {"2026/03/14=-1", {}, true},      // no negative count
        {"2026/03/14=99999999999", {}, true},  // beyond an int
        {"2026/03/14=2x", {}, true},
        {"2026/03/14", {}, true},
        {"26/03/14=1", {}, true},
        {";;", {}, true},
    };
    for (const auto& row : rows) {
        std::string problem;
        EXPECT_EQ(RecentDays::Parse(row.text, problem), row.entries) << row.text;
        EXPECT_EQ(!problem.empty(), row.problem) << row.text << ": " << problem;
    }
    std::string problem;
    EXPECT_TRUE(RecentDays::Parse(std::string(RecentDays::kMostBytes + 1, '1'), problem).empty());
    EXPECT_NE(problem.find("bytes long"), std::string::npos);
}

TEST(RecentDaysTest, ItKeepsTheNewestDaysAndAnUnreadableStoreCountsNothing) {
    gametest::FreshGame fresh;
    const RecentDays days(kTestDays);
    const engine::DateTime first{2026, 1, 1, 12, 0, 0, 0, 60};
    for (int i = 0; i < RecentDays::kKeptDays + 5; ++i) days.Record(first.AddDays(i), i % 3 + 1);
    EXPECT_EQ(days.CountOn(first), 0) << "the oldest days are let go";
    EXPECT_EQ(days.CountOn(first.AddDays(5)), 5 % 3 + 1);
    EXPECT_EQ(days.CountOn(first.AddDays(RecentDays::kKeptDays + 4)), (RecentDays::kKeptDays + 4) % 3 + 1);
    days.Record(first.AddDays(5), 3);  // a day counted again moves to the end and keeps one entry
    std::string problem;
    const auto entries = RecentDays::Parse(engine::PlayerPrefs::GetString(kTestDays.name), problem);
    EXPECT_EQ(entries.size(), static_cast<size_t>(RecentDays::kKeptDays));
    EXPECT_EQ(entries.back(), (std::pair<std::string, int>{"2026/01/06", 3}));

    engine::PlayerPrefs::SetString("TestDays", "\xff\xfe not a record");
    engine::ScopedLogCapture log;
    EXPECT_EQ(days.CountOn(first), 0);
    EXPECT_TRUE(log->Contains("DAYS: stored TestDays: the entry"));
}

}  // namespace
