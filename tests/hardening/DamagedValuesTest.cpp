// A store whose file is sound but whose values the game never writes: out-of-range numbers at
// the limits of their type, texts that do not parse, stamps at the ends of the calendar. The game
// is started on each (through --prefs, as a player's save is reproduced) and played through the
// menu, the sign-in, the shop's free coins and a level entry: it must neither crash nor trip a
// sanitizer, and where it shows a number it shows one it can add to.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "../e2e/E2eFolder.h"
#include "SessionScript.h"

namespace hardening {
namespace {

struct StoredValue {
    const char* name;
    const char* keys;  // the members of the imported JSON object
};

void PrintTo(const StoredValue& row, std::ostream* out) { *out << row.name; }

const StoredValue kValues[] = {
    {"coins_at_the_int_limit", R"("SaveMoney": "2147483647")"},
    {"coins_just_below_the_int_limit", R"("SaveMoney": "2147483600")"},
    {"coins_negative", R"("SaveMoney": "-2147483648")"},
    {"coins_not_a_number", R"("SaveMoney": "12x4")"},
    {"power_at_the_int_limit", R"("SavePhysical": 2147483647)"},
    {"power_at_the_lowest_int", R"("SavePhysical": -2147483648, "QuitTime": "2026-05-04T08:00:00.0000000+02:00",
                                   "NumTime": 3600.0)"},
    {"power_low_since_the_first_day_of_the_calendar",
     R"("SavePhysical": 0, "QuitTime": "0001-01-01T00:00:00.0000000-14:00", "NumTime": 18000.0)"},
    {"power_low_until_the_last_day_of_the_calendar",
     R"("SavePhysical": 1, "QuitTime": "9999-12-31T23:59:59.9999999+14:00", "NumTime": 3.4e38)"},
    {"refill_time_negative", R"("SavePhysical": 2, "QuitTime": "2026-05-04T08:00:00.0000000+02:00", "NumTime": -3.4e38)"},
    {"quit_time_unreadable", R"("SavePhysical": 2, "QuitTime": "soon", "NumTime": 100.0)"},
    {"sign_in_record_cut_off", R"("SignInData": "{\"consecutiveDays\":3,\"lastSign")"},
    {"sign_in_day_out_of_range", R"("SignInData": "{\"consecutiveDays\":2147483647,\"lastSignInDate\":\"2026/05/03 00:00:00\",\"claimedRewards\":[]}")"},
    {"sign_in_on_the_last_day_of_the_calendar", R"("SignInData": "{\"consecutiveDays\":2,\"lastSignInDate\":\"9999/12/31 00:00:00\",\"claimedRewards\":[]}")"},
    {"tally_count_at_the_int_limits", R"("SavemoneyCount": -2147483648, "SavecurrTime": "2026/05/04 00:00:00")"},
    {"tally_day_unreadable", R"("SavemoneyCount": 2147483647, "SavecurrTime": "someday")"},
    {"tally_day_at_the_end_of_the_calendar", R"("SavemoneyCount": 1, "SavecurrTime": "9999/12/31 00:00:00")"},
    {"recent_days_damaged", R"("SignInDays": "2026/05/04=x;;9999/99/99=1", "SavemoneyDays": "2026/05/04=2147483647;2026/05/04")"},
    {"equipped_weapon_unknown", R"("Equip": "99", "02": 7)"},
    {"level_progress_at_the_int_limit", R"("SavePro": 2147483647)"},
    {"level_progress_negative", R"("SavePro": -3)"},
    {"hint_counts_at_the_int_limits", R"("Information": 2147483647, "Radar": -2147483648)"},
};

class DamagedValuesTest : public testing::TestWithParam<StoredValue> {};

TEST_P(DamagedValuesTest, TheGamePlaysOnWithoutACrashOrAnOverflow) {
    const StoredValue& row = GetParam();
    e2e::E2eFolder folder;
    const engine::DateTime now{2026, 5, 4, 9, 0, 0, 0, 120};
    SessionScript script(now);
    script.Start().SignIn().EnterShop().FreeCoins(1).LeaveShop().EnterLevel().Quit();
    RunOptions options;
    options.dataDir = folder / "data";
    options.clock = now;
    options.script = folder.Write("play.txt", script.text());
    options.extraArgs = {"--prefs", folder.Write("save.json", std::string("{") + row.keys + "}").string()};
    const GameRun run = RunGame(options);
    std::printf("DAMAGED VALUE %-44s exit %d, %zu of %zu stores printed\n", row.name, run.exitCode, run.dumps.size(),
                script.marks().size());

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.ErrorLines().empty()) << run.output;
    ASSERT_EQ(run.dumps.size(), script.marks().size()) << run.output;
    // Nothing in the script spends coins: a balance that goes down has wrapped around. Once the
    // shop has opened its day, the tally holds a count.
    bool shopOpened = false;
    for (size_t i = 1; i < run.dumps.size(); ++i) {
        SCOPED_TRACE(ToString(script.marks()[i].action));
        EXPECT_GE(run.dumps[i].money, run.dumps[i - 1].money);
        shopOpened = shopOpened || script.marks()[i].action == Action::ShopEntered;
        if (shopOpened) {
            EXPECT_GE(run.dumps[i].tallyCount, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedValuesTest, testing::ValuesIn(kValues),
                         [](const testing::TestParamInfo<StoredValue>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hardening
