/*
 * Drives the daily sign-in calendar through the real start scene and sign-in panel, moving the
 * wall clock from day to day and reading back the streak, the bar, the prize message and the
 * stored record. Days are given as offsets from the test day, 2026-03-14. The helpers set the
 * clock, claim through the manager and write records into the preferences. The manager keeps its
 * record in memory once it is made, so a test that changes the store after that must call LoadData
 * before the change shows. The last tests open the panel itself and look at its day slots and
 * claim button.
 */
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "Scripts/Data/StoreKeys.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace rewardstest {
namespace {

constexpr uifaceName kPanel = uifaceName::RewardPanel;

class SignInTest : public RewardsFixture {
protected:
    // The menu is opened here but the sign-in panel is not, so a test can write a record before
    // its first call to Signs() makes the manager and loads it.
    void SetUp() override {
        RewardsFixture::SetUp();
        OpenMenu();
    }

    // Date() drops the 09:30 of the test day, so the offset counts from midnight: SetToday(1)
    // gives 2026-03-15 09:00, whatever the clock showed before.
    static void SetToday(int daysFromTestDay, int hour = 9) {
        engine::WallClock::Set(Today().Date().AddDays(daysFromTestDay).AddSeconds(hour * 3600.0));
    }
    // What a claim on `day` (days from the test day) gives: the calendar day reached.
    int ClaimOn(int daysFromTestDay) {
        // The result is the streak after the attempt, so a refused claim returns the old number.
        // The prize message is closed so that the next claim starts without it.
        SetToday(daysFromTestDay);
        Signs().SignIn();
        Manager::UIManager::Instance().CloseUI(uifaceName::ItemMessage);
        return Signs().signInData.consecutiveDays;
    }
    // Midnight of the day in the form a claim writes: DateText(0) is "2026/03/14 00:00:00".
    static std::string DateText(int daysFromTestDay) {
        return Today().Date().AddDays(daysFromTestDay).ToDefaultString();
    }
    // The claimed days are stored under a key of their own, beside the record. Both must go, or a
    // day claimed in one case would still count as claimed in the next. The manager's copy in
    // memory is untouched; LoadData replaces that.
    static void Forget() {
        PlayerPrefs::DeleteKey(SignManager::SAVE_KEY);
        PlayerPrefs::DeleteKey(StoreKeys::SignInDays.name);
    }
    static std::string Stored() { return PlayerPrefs::GetString(SignManager::SAVE_KEY); }
    // A record as the store may hold it, without the days claimed earlier (builds before that
    // record kept none).
    static void Store(int day, const std::string& date) {
        // Clears the claimed days too, so the written record alone decides what the next claim
        // does.
        Forget();
        PlayerPrefs::SetString(SignManager::SAVE_KEY, "{\"consecutiveDays\":" + std::to_string(day) +
                                                          ",\"lastSignInDate\":\"" + date + "\",\"claimedRewards\":[]}");
    }
    // Days count from 1 and the slot list from 0. activeSelf reads the mark's own switch, without
    // regard to whether the panel around it is shown.
    static bool Mark(int day, const char* child) {
        return Signs().days[day - 1]->FindChild(child)->activeSelf();
    }
    // Nothing here checks for null, so the panel must have been opened before this is called.
    static engine::ui::Button& ClaimButton() { return *Panel(kPanel)->GetComponent<RewardPanelUI>()->claim.Get(); }
};

// [SECTION] The calendar

TEST_F(SignInTest, SevenDaysInARowGiveTheSevenRewardsInOrderAndStoreTheHintsAtOnce) {
    Open(kPanel);
    // The numbers are totals after each claim, not the amounts given. The player starts with 100
    // coins and 5 power: day 1 makes 150 coins, day 3 250 and day 6 500, while days 2 and 4 bring
    // power to 6 and then 8.
    const struct {
        const char* text;
        const char* picture;
        int coins, power, information, radar;
    } days[] = {
        {"+50", PrizePicture::Coins, 150, 5, 0, 0},        {"+1", PrizePicture::Power, 150, 6, 0, 0},
        {"+100", PrizePicture::Coins, 250, 6, 0, 0},       {"+2", PrizePicture::Power, 250, 8, 0, 0},
        {"+1", PrizePicture::Information, 250, 8, 1, 0},   {"+250", PrizePicture::Coins, 500, 8, 1, 0},
        {"+3", PrizePicture::Radar, 500, 8, 1, 3},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("day " + std::to_string(i + 1));
        SetToday(i);
        Signs().SignIn();
        EXPECT_EQ(Signs().signInData.consecutiveDays, i + 1);
        EXPECT_TRUE(Shown(uifaceName::ItemMessage));
        EXPECT_EQ(MessageText(), days[i].text);
        EXPECT_TRUE(MessageShows(days[i].picture));
        EXPECT_EQ(Bar().Balance(), days[i].coins);
        EXPECT_EQ(Bar().Power(), days[i].power);
        EXPECT_EQ(Game().information, days[i].information);
        EXPECT_EQ(Game().radar, days[i].radar);
        // The hint counts are compared in the preferences as well as in the game, so a grant that
        // reached memory but was not yet written fails on the day it was made.
        EXPECT_EQ(PlayerPrefs::GetInt("Information"), days[i].information);
        EXPECT_EQ(PlayerPrefs::GetInt("Radar"), days[i].radar);
        Manager::UIManager::Instance().CloseUI(uifaceName::ItemMessage);
    }
}

TEST_F(SignInTest, AfterTheSeventhDayTheCalendarIsFinishedOnEveryLaterDay) {
    Store(7, DateText(-1));
    // One pass for the day right after the last claim and two for days beyond a gap. A gap
    // restarts an unfinished streak at day 1, but it must not restart a finished calendar.
    for (int later : {0, 1, 30}) {
        SetToday(later);
        EXPECT_TRUE(Signs().CanSignInToday()) << "the button still lets the player try";
        Signs().SignIn();
        EXPECT_EQ(Signs().signInData.consecutiveDays, 7);
        EXPECT_EQ(Bar().Balance(), 100);
        EXPECT_FALSE(Shown(uifaceName::ItemMessage));
    }
    // The date is still that of the seventh claim, so the attempts left the record as it was.
    EXPECT_EQ(Stored(), "{\"consecutiveDays\":7,\"lastSignInDate\":\"" + DateText(-1) + "\",\"claimedRewards\":[]}");
}

TEST_F(SignInTest, OnlyTheNextDayAdvancesTheStreakAndAnyGapStartsAgainAtDayOne) {
    const struct {
        const char* name;
        // Each entry pairs with the one at the same place in reached. With claims on 0, 1 and 3,
        // day 3 is two days after the last claim, so the streak reads 1, 2, 1.
        std::vector<int> claimDays;  // from the test day
        std::vector<int> reached;
    } cases[] = {
        {"consecutive days", {0, 1, 2}, {1, 2, 3}},
        {"one day missed", {0, 1, 3}, {1, 2, 1}},
        {"a long break", {0, 1, 2, 40}, {1, 2, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins again on day 0, which the case before has already claimed. Forget
        // clears the store and LoadData then drops the streak held in memory; both are needed.
        Forget();
        Signs().LoadData();
        for (size_t i = 0; i < c.claimDays.size(); ++i) EXPECT_EQ(ClaimOn(c.claimDays[i]), c.reached[i]) << "claim " << i;
    }
    // Midnight itself: 23:59 of one day and 00:01 of the next are consecutive days.
    Forget();
    Signs().LoadData();
    // 86,340 seconds is one minute short of a day. The two claims are two minutes apart, so the
    // second one counts only if calendar dates are compared and not hours passed.
    engine::WallClock::Set(Today().Date().AddSeconds(86'340));
    Signs().SignIn();
    engine::WallClock::Advance(120);
    Signs().SignIn();
    EXPECT_EQ(Signs().signInData.consecutiveDays, 2);
}

TEST_F(SignInTest, ARestartedCalendarGivesTheFirstDaysRewardAgain) {
    ClaimOn(0);
    ClaimOn(1);
    // 150 here: the first day gave 50 coins and the second gave power. The restarted first day
    // then brings it to 200.
    const int before = Bar().Balance();
    EXPECT_EQ(ClaimOn(3), 1);
    EXPECT_EQ(Bar().Balance(), before + 50);
}

TEST_F(SignInTest, ASecondClaimOnTheSameDayIsRefusedUntilMidnight) {
    Open(kPanel);
    PressAndSettle(kPanel, "main/claim");
    ASSERT_EQ(Signs().signInData.consecutiveDays, 1);
    EXPECT_EQ(Bar().Balance(), 150);
    EXPECT_FALSE(ClaimButton().interactable());
    // Kept as text, so that a refused claim which rewrote even the date would be noticed.
    const std::string record = Stored();

    PressAndSettle(uifaceName::ItemMessage, "mains/back");
    engine::WallClock::Set(Today().Date().AddSeconds(86'399));  // 23:59:59
    // The claim is tried on the manager and then through the button, so the refusal does not rest
    // on the button being disabled. The wall clock stands still while the press settles, so both
    // tries happen at 23:59:59.
    Signs().SignIn();
    PressAndSettle(kPanel, "main/claim");
    EXPECT_EQ(Signs().signInData.consecutiveDays, 1);
    EXPECT_EQ(Bar().Balance(), 150);
    EXPECT_EQ(Stored(), record);
    EXPECT_FALSE(Shown(uifaceName::ItemMessage));

    engine::WallClock::Advance(2);  // past midnight
    EXPECT_TRUE(Signs().CanSignInToday());
    Signs().SignIn();
    EXPECT_EQ(Signs().signInData.consecutiveDays, 2);
}

// [SECTION] Clocks that were set back or forward

TEST_F(SignInTest, AClockSetBackAndForwardAgainNeverGivesTwoClaimsOnOneDay) {
    ClaimOn(0);
    // The last step puts the recorded claim exactly kTrustedDaysAhead days ahead of the clock, the
    // furthest this test expects it to be believed. Believing it means that the claim is refused,
    // not that the streak restarts.
    for (int back : {-1, -3, -SignManager::kTrustedDaysAhead}) {
        SCOPED_TRACE(back);
        SetToday(back);
        EXPECT_FALSE(Signs().CanSignInToday());
        Signs().SignIn();
        EXPECT_EQ(Signs().signInData.consecutiveDays, 1);
    }
    SetToday(0);
    Signs().SignIn();
    EXPECT_EQ(Signs().signInData.consecutiveDays, 1);
    EXPECT_EQ(ClaimOn(1), 2) << "the streak goes on the next day";
    // 100 at the start and 50 for the first day. The second day gives power, so a claim granted by
    // mistake as a first day would show up here as more coins.
    EXPECT_EQ(Bar().Balance(), 150);
}

TEST_F(SignInTest, AClaimDateFarInTheFutureDoesNotKeepTheCalendarShut) {
    // The last claim was made while the clock showed the year 2099.
    Store(4, "2099/01/01 00:00:00");
    Signs().LoadData();
    // The capture starts after LoadData, so the line looked for below comes from checking or
    // making the claim and not from reading the record.
    engine::ScopedLogCapture log;
    EXPECT_TRUE(Signs().CanSignInToday());
    Signs().SignIn();
    // The streak of 4 is not carried on to 5: a date that far ahead cannot tell whether yesterday
    // was claimed.
    EXPECT_EQ(Signs().signInData.consecutiveDays, 1);
    EXPECT_EQ(Signs().signInData.lastSignInDate, DateText(0));
    EXPECT_TRUE(log->Contains("SIGNIN: the last claim (2099/01/01 00:00:00) lies"));
    EXPECT_FALSE(Signs().CanSignInToday()) << "and the usual one claim a day from then on";
}

// A clock far ahead and then set right moves the record's date away from the days it claimed;
// coming back to one of them must not open it again.
TEST_F(SignInTest, ADayClaimedStaysClaimedAfterAWrongClockWasSetRight) {
    ClaimOn(0);
    EXPECT_EQ(ClaimOn(400), 1) << "a year ahead: a new day, and a gap that restarts the streak";
    EXPECT_EQ(ClaimOn(-4), 1) << "set right: the claim a year ahead is taken for a wrong clock";
    const int balance = Bar().Balance();
    // The record now names day -4 as the last claim. Judged by that date alone, day 0 would be a
    // new day after a gap, and so would day 400. The separately stored list of claimed days is
    // what refuses them.
    for (int day : {0, 400}) {
        SCOPED_TRACE(day);
        SetToday(day);
        EXPECT_FALSE(Signs().CanSignInToday());
        Signs().SignIn();
        EXPECT_EQ(Bar().Balance(), balance);
    }
    EXPECT_EQ(ClaimOn(-3), 2) << "a day not yet claimed goes on as usual";
}

// [SECTION] The stored record

TEST_F(SignInTest, TheRecordIsStoredAsCompactJsonWithItsMembersInOrder) {
    // An unclaimed record carries a date with dashes and no time, while a claim writes slashes and
    // a time. The reader has to take both.
    EXPECT_EQ(SignInData{}.ToJson(), R"({"consecutiveDays":0,"lastSignInDate":"0001-01-01","claimedRewards":[]})");
    EXPECT_FALSE(PlayerPrefs::HasKey(SignManager::SAVE_KEY)) << "a fresh record waits for the first claim";
    ClaimOn(0);
    EXPECT_EQ(Stored(), R"({"consecutiveDays":1,"lastSignInDate":"2026/03/14 00:00:00","claimedRewards":[]})");
    SignInData withRewards;
    // Given out of numerical order, to show that the list is written as it stands and not sorted.
    withRewards.claimedRewards = {3, 1};
    EXPECT_EQ(withRewards.ToJson(), R"({"consecutiveDays":0,"lastSignInDate":"0001-01-01","claimedRewards":[3,1]})");
}

TEST_F(SignInTest, RecordsOfEarlierBuildsAndOtherDateFormsAreReadBack) {
    // Each text names 13 March, the day before the claim. With a stored streak of 3, a date read
    // correctly gives 4; one taken for another day would give 1.
    const struct {
        const char* name;
        std::string date;
    } dates[] = {
        {"the stored form", "2026/03/13 00:00:00"},
        {"the first-run date form", "2026-03-13"},
        {"a full ISO date-time", "2026-03-13T00:00:00.0000000+01:00"},
        {"US month-first with a time", "3/13/2026 12:00:00 AM"},
    };
    for (const auto& d : dates) {
        SCOPED_TRACE(d.name);
        Store(3, d.date);
        Signs().LoadData();
        // Loading keeps the text as it was found. It takes the usual form when the next claim
        // writes the record.
        EXPECT_EQ(Signs().signInData.lastSignInDate, d.date);
        EXPECT_EQ(ClaimOn(0), 4);
    }
}

TEST_F(SignInTest, AnUnreadableRecordStartsAFreshCalendarWithALogLine) {
    // Where a record names a streak of 3 and 13 March, accepting it in spite of its damage would
    // make the claim below return 4. The expected 1 shows that the whole record was dropped, not
    // just the bad member.
    const struct {
        const char* name;
        std::string text;
    } records[] = {
        {"not JSON", "consecutiveDays=3"},
        {"a day given as text", R"({"consecutiveDays":"3","lastSignInDate":"2026/03/13 00:00:00","claimedRewards":[]})"},
        {"a day past the calendar", R"({"consecutiveDays":9,"lastSignInDate":"2026/03/13 00:00:00","claimedRewards":[]})"},
        {"a member missing", R"({"consecutiveDays":3,"claimedRewards":[]})"},
        {"a date in another language's form", R"({"consecutiveDays":3,"lastSignInDate":"13.03.2026","claimedRewards":[]})"},
        {"a date that is no date", R"({"consecutiveDays":3,"lastSignInDate":"2026/02/30 00:00:00","claimedRewards":[]})"},
        {"rewards that are not numbers", R"({"consecutiveDays":3,"lastSignInDate":"2026/03/13 00:00:00","claimedRewards":["a"]})"},
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.name);
        // Also frees 14 March, which the pass before claimed.
        Forget();
        PlayerPrefs::SetString(SignManager::SAVE_KEY, r.text);
        engine::ScopedLogCapture log;
        Signs().LoadData();
        EXPECT_TRUE(log->Contains("SIGNIN: the stored record cannot be read"));
        EXPECT_EQ(Signs().signInData.ToJson(), SignInData{}.ToJson());
        EXPECT_EQ(Stored(), r.text) << "kept until a claim replaces it";
        EXPECT_TRUE(Signs().CanSignInToday());
        EXPECT_EQ(ClaimOn(0), 1);
        EXPECT_EQ(Stored(), R"({"consecutiveDays":1,"lastSignInDate":"2026/03/14 00:00:00","claimedRewards":[]})");
    }
}

TEST_F(SignInTest, TheRecordIsLoadedOnceAtCreationAndASecondManagerRemovesItself) {
    Store(2, DateText(-1));
    SignManager& first = SignManager::EnsureInstance();
    EXPECT_EQ(first.signInData.consecutiveDays, 2);
    // With the key gone, reading the store again would give a streak of 0, so the 2 expected below
    // can come only from memory.
    PlayerPrefs::DeleteKey(SignManager::SAVE_KEY);

    engine::GameObject& other = engine::GameObject::Create("SignManager");
    other.AddComponent<SignManager>();
    // A handle tests false once its object is destroyed, which a plain reference could not tell.
    // The frame stepped next gives the second manager its chance to remove itself.
    const engine::Handle<engine::GameObject> second(&other);
    engine.Step();
    EXPECT_FALSE(second) << "the second manager's object is gone";
    EXPECT_EQ(SignManager::Instance.Get(), &first);
    EXPECT_EQ(first.signInData.consecutiveDays, 2) << "the record is not read again";
    EXPECT_EQ(&SignManager::EnsureInstance(), &first);
}

// [SECTION] The panel

TEST_F(SignInTest, ThePanelMarksTheClaimedDaysAndUncoversTheDayToClaim) {
    ClaimOn(-2);
    ClaimOn(-1);
    SetToday(0);
    Open(kPanel);
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(Mark(day, "claimed"), day <= 2);
        // "no" is the cover of a slot. It lies on the claimed days 1 and 2 as well as on the days
        // to come, and is off just for day 3, the one that can be claimed.
        EXPECT_EQ(Mark(day, "no"), day != 3);
    }
    EXPECT_TRUE(ClaimButton().interactable());

    PressAndSettle(kPanel, "main/claim");
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(Mark(day, "claimed"), day <= 3);
        EXPECT_EQ(Mark(day, "no"), day != 3) << "the day claimed today stays uncovered";
    }
    EXPECT_FALSE(ClaimButton().interactable());
}

TEST_F(SignInTest, APanelKeptFromAnEarlierDayShowsTodayWhenOpenedAgain) {
    Open(kPanel);
    PressAndSettle(kPanel, "main/claim");
    PressAndSettle(uifaceName::ItemMessage, "mains/back");
    PressAndSettle(kPanel, "main/back");
    ASSERT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown(uifaceName::StartmainPanel));

    // The panel was closed and not destroyed, so its marks and button still date from day 0 unless
    // opening it refreshes them.
    SetToday(1);
    Open(kPanel);
    EXPECT_TRUE(ClaimButton().interactable()) << "a new day, a new claim, without restarting the game";
    EXPECT_FALSE(Mark(2, "no"));

    // A calendar that started again loses the marks of the streak it lost.
    Signs().SignIn();
    Manager::UIManager::Instance().CloseUI(uifaceName::ItemMessage);
    Manager::UIManager::Instance().CloseUI(kPanel);
    // Day 5 is four days after the last claim on day 1, so the claim below restarts the streak at
    // 1 and the mark that day 2 got earlier has to go.
    SetToday(5);
    Open(kPanel);
    PressAndSettle(kPanel, "main/claim");
    EXPECT_TRUE(Mark(1, "claimed"));
    EXPECT_FALSE(Mark(2, "claimed"));
}

TEST_F(SignInTest, EachDaySlotShowsItsDaysPrizeAndHasBothMarks) {
    Open(kPanel);
    ASSERT_EQ(Signs().days.size(), 7u);
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        engine::GameObject* slot = Signs().days[day - 1].Get();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->name(), "day" + std::to_string(day));
        EXPECT_NE(slot->FindChild("claimed"), nullptr);
        EXPECT_NE(slot->FindChild("no"), nullptr);
        const SignInReward& reward = SignManager::RewardOfDay(day);
        auto picture = engine::Resources::LoadPicture(reward.picture);
        ASSERT_NE(picture, nullptr);
        // Compares addresses: the slot must show the very picture registered for the reward, not
        // one that merely looks alike.
        EXPECT_EQ(slot->FindChild("picture")->GetComponent<engine::ui::Image>()->picture().get(), &picture->image);
        const std::string amount = slot->FindChild("amount")->GetComponent<engine::ui::Text>()->text();
        // rfind with position 0 can match only at the start of the text, so this asks whether the
        // label begins with the amount. Words after the number are allowed.
        EXPECT_EQ(amount.rfind("+" + std::to_string(reward.amount), 0), 0u) << amount;
    }
}

}  // namespace
}  // namespace rewardstest
