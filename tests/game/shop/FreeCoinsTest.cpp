// The shop's free coins: three paid videos a day, the day's tally in the store, how a stored day
// is read back, the coin ceiling, and the shop's own press guard.
#include "ShopFixture.h"

#include "Scripts/Props/AddMoneyPanelControl.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

using engine::PlayerPrefs;

namespace shoptest {
namespace {

constexpr const char* kToday = "2026/03/14 00:00:00";  // the fixture's clock: 2026-03-14 09:30
constexpr double kDay = 86400;

class FreeCoinsTest : public ShopTest {
protected:
    // A press of the free-coins button, the press animation and the video's delivery.
    void TakeFreeCoins(UI::WeaponControler& shop) {
        Press(shop.money);
        engine.RunSeconds(0.5f);
    }
};

TEST_F(FreeCoinsTest, ThreeVideosADayPayAndCountThenTheButtonRefusesWithANotice) {
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponControler& shop = EnterShop();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        TakeFreeCoins(shop);
        EXPECT_EQ(TextOf(shop.moneycount), std::to_string(n) + "/3");
        EXPECT_EQ(bar.Balance(), 100 + 300 * n);
        EXPECT_EQ(PlayerPrefs::GetInt("SavemoneyCount"), n);
        EXPECT_EQ(PlayerPrefs::GetString("SavecurrTime"), kToday);
    }
    EXPECT_FALSE(ads->AdShowing());

    Press(shop.money);
    engine.RunSeconds(0.3f);
    EXPECT_TRUE(Shown(shop.ts));
    EXPECT_EQ(TextOf(shop.tsText), "只有三次机会！");
    EXPECT_EQ(bar.Balance(), 1000) << "no video was shown";
    EXPECT_EQ(TextOf(shop.moneycount), "3/3");
    engine.RunSeconds(1.8f);
    EXPECT_TRUE(Shown(shop.ts));
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(Shown(shop.ts)) << "the notice shows for two seconds";
}

TEST_F(FreeCoinsTest, TheNextDaysFirstEntryStartsTheTallyAfresh) {
    OpenBar(100);
    UI::WeaponControler* shop = &EnterShop();
    for (int n = 0; n < 3; ++n) TakeFreeCoins(*shop);
    ASSERT_EQ(TextOf(shop->moneycount), "3/3");

    engine::WallClock::Advance(kDay);
    shop = &EnterShop();
    EXPECT_EQ(TextOf(shop->moneycount), "0/3");
    EXPECT_EQ(PlayerPrefs::GetInt("SavemoneyCount"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("SavecurrTime"), "2026/03/15 00:00:00");
    TakeFreeCoins(*shop);
    EXPECT_EQ(TextOf(shop->moneycount), "1/3");
}

// What the shop makes of the stored day at its entry.
TEST_F(FreeCoinsTest, TheStoredDayIsReadInItsOneFormAndAnUnreadableOneIsANewDay) {
    OpenBar(100);
    const struct {
        const char* what;
        const char* storedDay;  // null: none stored
        int storedCount;        // -1: none stored
        const char* tally;
        const char* dayAfter;   // null: still none
    } cases[] = {
        {"the first run", nullptr, -1, "0/3", kToday},
        {"earlier today", kToday, 2, "2/3", kToday},
        {"yesterday", "2026/03/13 00:00:00", 3, "0/3", kToday},
        {"late on the day before", "2026/03/13 23:59:59", 3, "0/3", kToday},
        {"a year ago today", "2025/03/14 00:00:00", 3, "0/3", kToday},
        {"another culture's text", "14.03.2026 00:00:00", 3, "0/3", kToday},
        {"not a date at all", "soon", 3, "0/3", kToday},
        {"the clock set back by days: the day and its count stand", "2026/03/20 00:00:00", 2, "2/3",
         "2026/03/20 00:00:00"},
        {"a count without a day is shown as it is", nullptr, 2, "2/3", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteKey("SavecurrTime");
        PlayerPrefs::DeleteKey("SavemoneyCount");
        if (c.storedDay) PlayerPrefs::SetString("SavecurrTime", c.storedDay);
        if (c.storedCount >= 0) PlayerPrefs::SetInt("SavemoneyCount", c.storedCount);
        engine::ScopedLogCapture log;
        UI::WeaponControler& shop = EnterShop();
        EXPECT_EQ(TextOf(shop.moneycount), c.tally);
        if (c.dayAfter) {
            EXPECT_EQ(PlayerPrefs::GetString("SavecurrTime"), c.dayAfter);
        } else {
            EXPECT_FALSE(PlayerPrefs::HasKey("SavecurrTime"));
        }
        if (c.storedDay && !engine::DateTime::Parse(c.storedDay)) {
            EXPECT_TRUE(log->Contains("cannot be read")) << "an unreadable day is reported";
        }
    }
}

// After the clock was set back the stored day lies ahead. Its three rewards stand for today, and
// the tally opens again on the next day rather than on that future one.
TEST_F(FreeCoinsTest, ADayInTheFutureNeitherReopensTheTallyTodayNorLocksItPastToday) {
    PlayerPrefs::SetString("SavecurrTime", "2027/01/01 00:00:00");
    PlayerPrefs::SetInt("SavemoneyCount", 3);
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponControler* shop = &EnterShop();
    EXPECT_EQ(TextOf(shop->moneycount), "3/3");
    TakeFreeCoins(*shop);
    EXPECT_EQ(bar.Balance(), 100);
    EXPECT_TRUE(Shown(shop->ts));

    engine::WallClock::Advance(kDay);
    shop = &EnterShop();
    EXPECT_EQ(TextOf(shop->moneycount), "0/3");
    TakeFreeCoins(*shop);
    EXPECT_EQ(bar.Balance(), 400);
}

// The tally keeps one day. A clock a year ahead and then set right leaves that year-ahead day
// behind; when the clock comes back to it, its three rewards are still counted.
TEST_F(FreeCoinsTest, ADayLeftBehindByAWrongClockKeepsItsRewardsWhenTheClockReturns) {
    constexpr double kYear = 365 * kDay;
    SceneInfo::StartInfo& bar = OpenBar(100);
    engine::WallClock::Advance(kYear);
    UI::WeaponControler* shop = &EnterShop();
    for (int i = 0; i < 3; ++i) TakeFreeCoins(*shop);
    EXPECT_EQ(bar.Balance(), 1000);

    engine::WallClock::Advance(-kYear);
    shop = &EnterShop();
    EXPECT_EQ(TextOf(shop->moneycount), "3/3") << "set right: the far day's count stands for today";
    engine::WallClock::Advance(kDay);
    shop = &EnterShop();
    TakeFreeCoins(*shop);  // the next real day has its own three
    EXPECT_EQ(bar.Balance(), 1300);

    engine::WallClock::Advance(kYear - kDay);
    shop = &EnterShop();
    EXPECT_EQ(TextOf(shop->moneycount), "3/3");
    TakeFreeCoins(*shop);
    EXPECT_EQ(bar.Balance(), 1300);
}

// The ceiling cuts a reward to what fits; a reward of which nothing fits is not counted, so it
// stays to be taken once coins have been spent.
TEST_F(FreeCoinsTest, TheCoinCeilingCutsARewardAndOneThatPaysNothingIsNotCounted) {
    SceneInfo::StartInfo& bar = OpenBar(10000);
    UI::WeaponControler& shop = EnterShop();
    const struct {
        const char* what;
        int before, after;
        bool notice;
        const char* tally;
    } cases[] = {
        {"at the ceiling: nothing paid, not counted", 10000, 10000, true, "0/3"},
        {"200 short of it: cut to 200, counted", 9800, 10000, true, "1/3"},
        {"room for all of it", 9700, 10000, false, "2/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar.SaveMoney(c.before);
        bar.TimetoX();
        TakeFreeCoins(shop);
        EXPECT_EQ(bar.Balance(), c.after);
        EXPECT_EQ(PlayerPrefs::GetString("SaveMoney"), std::to_string(c.after));
        EXPECT_EQ(Shown(bar.tage), c.notice) << "the bar says why";
        EXPECT_EQ(TextOf(shop.moneycount), c.tally);
    }
}

// The add-coins panel does not test the day's limit: its video pays past three.
TEST_F(FreeCoinsTest, TheAddCoinsPanelPaysPastTheLimitAndTheTallyShowsIt) {
    PlayerPrefs::SetString("SavecurrTime", kToday);
    PlayerPrefs::SetInt("SavemoneyCount", 3);
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponControler& shop = EnterShop();
    shop.ShowAddMoneyPancel();
    engine.Step();
    Press(shop.noMoenyPanel->GetComponent<AddMoneyPanelControl>()->ADphy);
    engine.Step();
    EXPECT_EQ(bar.Balance(), 400);
    EXPECT_EQ(TextOf(shop.moneycount), "4/3");
}

TEST_F(FreeCoinsTest, TheShopsButtonsHaveTheirOwnGuardAndLeaveTheMenusGuardsAlone) {
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponControler& shop = EnterShop();
    EXPECT_TRUE(Assets::Scripts::UIControllers::Instance().issuee1) << "entering the shop reopens the menus";
    EXPECT_FALSE(bar.phy->activeSelf()) << "the shop hides the power display";
    Assets::Scripts::UIControllers::Instance().issuee1 = false;  // a menu press left pending

    Press(shop.money);
    EXPECT_FALSE(shop.issuee);
    Press(shop.back);  // during the first press's animation: ignored
    engine.RunSeconds(0.5f);
    ASSERT_TRUE(UI::WeaponControler::Instance) << "the back press was not taken";
    EXPECT_EQ(TextOf(shop.moneycount), "1/3");
    EXPECT_TRUE(shop.issuee);
    EXPECT_FALSE(Assets::Scripts::UIControllers::Instance().issuee1);
    EXPECT_TRUE(Assets::Scripts::UIControllers::Instance().PressGuardOpen());

    Press(shop.back);
    engine.RunSeconds(0.5f);
    EXPECT_EQ(engine.activeScene().name(), game::kStartSceneName);
    EXPECT_FALSE(UI::WeaponControler::Instance);
    EXPECT_TRUE(bar.phy->activeSelf());
}

}  // namespace
}  // namespace shoptest
