// Rewards and power as they reach the file, at the moments the clock sweep and the kill storm
// look at: a claim or a reward is committed together with what it pays, a start that credits
// time away stamps it, and a clock set back and forward again reopens nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "../game/shop/ShopFixture.h"
#include "../e2e/E2eFolder.h"
#include "Scripts/Data/StoreKeys.h"
#include "Scripts/Managers/SignManager.h"
#include "Scripts/Data/FreeCoinTally.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace hardening {
namespace {

using engine::PlayerPrefs;
using SceneInfo::StartInfo;

constexpr double kDay = 86400;
constexpr float kHour = 3600;

// Runs `seen` on the first log line that contains `text`, at the moment it is logged.
class LineWatch : public engine::LogSink {
public:
    LineWatch(std::string text, std::function<void()> seen) : text_(std::move(text)), seen_(std::move(seen)) {}
    void Write(std::string_view line) override {
        if (fired_ || line.find(text_) == std::string_view::npos) return;
        fired_ = true;
        seen_();
    }
    bool fired() const { return fired_; }

private:
    std::string text_;
    std::function<void()> seen_;
    bool fired_ = false;
};

class ScopedSink {
public:
    explicit ScopedSink(std::shared_ptr<engine::LogSink> sink) : sink_(std::move(sink)) { engine::Debug::AddSink(sink_); }
    ~ScopedSink() { engine::Debug::RemoveSink(sink_); }

private:
    std::shared_ptr<engine::LogSink> sink_;
};

// [SECTION] Free coins

class FreeCoinsRoundTripTest : public shoptest::ShopTest {
protected:
    void TakeFreeCoins(UI::WeaponControler& shop) {
        Press(shop.money);
        engine.RunSeconds(0.5f);
    }
};

TEST_F(FreeCoinsRoundTripTest, SettingTheClockBackADayAndForwardAgainDoesNotReopenTheTally) {
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponControler* shop = &EnterShop();
    for (int n = 0; n < 3; ++n) TakeFreeCoins(*shop);
    ASSERT_EQ(bar.Balance(), 1000);

    engine::WallClock::Advance(-kDay);
    shop = &EnterShop();
    EXPECT_EQ(TextOf(shop->moneycount), "3/3") << "yesterday by the clock, but today's rewards are taken";
    TakeFreeCoins(*shop);

    engine::WallClock::Advance(kDay);
    shop = &EnterShop();
    EXPECT_EQ(TextOf(shop->moneycount), "3/3");
    TakeFreeCoins(*shop);
    EXPECT_EQ(bar.Balance(), 1000) << "the round trip paid more than three rewards on one day";
}

TEST_F(FreeCoinsRoundTripTest, ARewardTakenWithTheClockSetBackCountsForTheDayAhead) {
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponControler* shop = &EnterShop();
    TakeFreeCoins(*shop);

    engine::WallClock::Advance(-kDay);
    shop = &EnterShop();
    TakeFreeCoins(*shop);
    EXPECT_EQ(PlayerPrefs::GetString("SavecurrTime"), "2026/03/14 00:00:00");

    engine::WallClock::Advance(kDay);
    shop = &EnterShop();
    EXPECT_EQ(TextOf(shop->moneycount), "2/3");
    for (int n = 0; n < 2; ++n) TakeFreeCoins(*shop);
    EXPECT_EQ(bar.Balance(), 100 + 3 * 300);
}

// A kill right after the coins are flushed must not leave them paid but uncounted (a fourth
// reward that day). The commit of the coins is caught by holding the file's write lock: the
// store logs the failed commit at the very moment it tries it.
TEST_F(FreeCoinsRoundTripTest, TheRewardIsCountedInTheCommitThatStoresItsCoins) {
    e2e::E2eFolder folder;
    const auto file = folder / "prefs.sqlite";
    auto opened = engine::PrefsStore::Open(file);
    ASSERT_EQ(opened.status, engine::OpenStatus::Ok);
    PlayerPrefs::Install(opened.store.get());
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponControler& shop = EnterShop();
    ASSERT_TRUE(PlayerPrefs::Save());

    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string committed;
    auto watch = std::make_shared<LineWatch>("PREFS: saving", [&] {
        committed = "coins " + PlayerPrefs::GetString("SaveMoney") + ", count " +
                    std::to_string(PlayerPrefs::GetInt(StoreKeys::SavemoneyCount.name));
        sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    {
        ScopedSink sink(watch);
        TakeFreeCoins(shop);
    }
    sqlite3_close(blocker);
    ASSERT_TRUE(watch->fired());
    EXPECT_EQ(committed, "coins 400, count 1");
    EXPECT_EQ(bar.Balance(), 400);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Install(nullptr);
}

// A store holding what the game never writes, at the limits of an int.
TEST_F(FreeCoinsRoundTripTest, ABalanceAtTheIntLimitTakesARewardWithoutOverflowing) {
    SceneInfo::StartInfo& bar = OpenBar(2147483647);
    EXPECT_EQ(bar.Balance(), 1'000'000'000);
    UI::WeaponControler& shop = EnterShop();
    TakeFreeCoins(shop);
    EXPECT_EQ(bar.Balance(), 1'000'000'000) << "past the ceiling: refused";
    EXPECT_EQ(TextOf(shop.moneycount), "0/3");
}

TEST_F(FreeCoinsRoundTripTest, ANegativeStoredTallyDoesNotUnlockTheDay) {
    PlayerPrefs::SetString(StoreKeys::SavecurrTime.name, "2026/03/14 00:00:00");
    PlayerPrefs::SetInt(StoreKeys::SavemoneyCount.name, -2147483647 - 1);
    SceneInfo::StartInfo& bar = OpenBar(100);
    UI::WeaponControler& shop = EnterShop();
    EXPECT_EQ(TextOf(shop.moneycount), "0/3");
    for (int n = 0; n < 5; ++n) TakeFreeCoins(shop);
    EXPECT_EQ(bar.Balance(), 1000);
    EXPECT_EQ(TextOf(shop.moneycount), "3/3");
}

// [SECTION] Sign-in

class SignInCommitTest : public testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::Set(engine::DateTime{2026, 3, 14, 9, 30, 0, 0, 60});
        game::RegisterStartTemplate();
        game::RegisterStarTemplate();
        Manager::UIManager::Instance().ShowUI(Manager::uifaceName::Start);
        engine.Step();
        ASSERT_NE(StartInfo::Instance.Get(), nullptr);
    }

    gametest::FreshGame fresh;
    engine::Engine engine;
};

// Without the prize message the manager logs between paying the reward and its own save, which
// is where a kill would strike: by then the claim must already be committed with the coins.
TEST_F(SignInCommitTest, TheClaimIsCommittedWithTheCoinsItPays) {
    SignManager& signs = SignManager::EnsureInstance();
    bool pending = true;
    std::string record;
    auto watch = std::make_shared<LineWatch>("SIGNIN: no prize message", [&] {
        pending = PlayerPrefs::Current().HasPendingChanges();
        record = PlayerPrefs::GetString(SignManager::SAVE_KEY);
    });
    {
        ScopedSink sink(watch);
        signs.SignIn();
    }
    ASSERT_TRUE(watch->fired());
    EXPECT_EQ(PlayerPrefs::GetString("SaveMoney"), "150");
    EXPECT_FALSE(pending) << "the coins were flushed without the claim";
    EXPECT_EQ(record, R"({"consecutiveDays":1,"lastSignInDate":"2026/03/14 00:00:00","claimedRewards":[]})");
}

// [SECTION] Power

// Each start is a fresh process on the store the last one left, ended by a kill: no quit
// handler stores the time.
class PowerStampTest : public testing::Test {
protected:
    void Store(int power, double closedSecondsAgo, float numTime) {
        PlayerPrefs::SetInt("SavePhysical", power);
        PlayerPrefs::SetString("QuitTime", now_.AddSeconds(-closedSecondsAgo).ToIsoString());
        PlayerPrefs::SetFloat("NumTime", numTime);
        saved_ = PlayerPrefs::Current().ExportJson();
    }

    // Starts the game at now_, runs it for `seconds`, and returns the power it then has.
    int StartGame(float seconds = 0) {
        gametest::FreshGame again;
        engine::WallClock::Set(now_);
        std::string why;
        EXPECT_TRUE(PlayerPrefs::Current().ImportJson(saved_, &why)) << why;
        engine::Engine run;
        game::RegisterStartTemplate();
        game::RegisterStarTemplate();
        Manager::UIManager::Instance().ShowUI(Manager::uifaceName::Start);
        run.Step();
        if (seconds > 0) run.RunSeconds(seconds);
        const int power = StartInfo::Instance->Power();
        saved_ = PlayerPrefs::Current().ExportJson();
        stamp_ = PlayerPrefs::GetString("QuitTime");
        return power;
    }

    gametest::FreshGame fresh;
    engine::DateTime now_{2026, 3, 14, 12, 0, 0, 0, 60};
    std::string saved_;
    std::string stamp_;
};

TEST_F(PowerStampTest, AStartThatCreditsTimeAwayStampsItSoAKilledRunCannotCreditItAgain) {
    Store(2, 2 * kHour, 1000 + 3 * kHour);  // 2 units and 1000 s of the countdown left
    EXPECT_EQ(StartGame(), 4);
    const auto stamp = engine::DateTime::ParseIso(stamp_);
    ASSERT_TRUE(stamp);
    EXPECT_NEAR(*stamp - now_, 0, 0.1) << "stamped when the time away was credited";
    EXPECT_EQ(StartGame(), 4) << "the same two hours were credited twice";

    now_ = now_.AddSeconds(2 * kHour);
    EXPECT_EQ(StartGame(), 5) << "the countdown left at the first start carries on";
}

TEST_F(PowerStampTest, AUnitRegeneratedWhileTheGameRunsIsStampedWithIt) {
    Store(3, 0, 10 + 2 * kHour);  // the next unit 10 s away
    EXPECT_EQ(StartGame(15), 4);
    const auto stamp = engine::DateTime::ParseIso(stamp_);
    ASSERT_TRUE(stamp);
    EXPECT_NEAR(*stamp - now_, 10, 0.1) << "stamped when the unit came";

    now_ = now_.AddSeconds(20);
    EXPECT_EQ(StartGame(), 4) << "the unit earned in the run was credited again";
}

}  // namespace
}  // namespace hardening
