// The one way coins change: what each credit and spend does to the real balance, the store, the
// coin-limit notice and the write that goes with it, from every kind of balance a save can hold.
#include <gtest/gtest.h>

#include <string>

#include "Content/Templates/Templates.h"
#include "FreshGame.h"
#include "Scripts/Data/Coins.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"

using engine::PlayerPrefs;
using Outcome = Coins::Outcome;

namespace {

// Chooses which of the two calls a case in the table makes.
enum class Kind { Credit, Spend };

class CoinsTest : public ::testing::Test {
protected:
    // The template has to be registered before OpenBar asks UIManager for the Start panel.
    void SetUp() override { game::RegisterStartTemplate(); }

    // The balance goes into the store before the panel opens, and a frame is run before the shared
    // StartInfo is fetched, since the reference returned needs that instance to exist.
    SceneInfo::StartInfo& OpenBar(int balance) {
        PlayerPrefs::SetString("SaveMoney", std::to_string(balance));
        Manager::UIManager::Instance().ShowUI(Manager::uifaceName::Start);
        engine.Step();
        return *SceneInfo::StartInfo::Instance.Get();
    }

    gametest::FreshGame fresh;
    engine::Engine engine;
};

TEST_F(CoinsTest, EveryChangeStartsFromTheRealBalanceAndKeepsTheOneCeilingRule) {
    // At 9950 a credit of 300 would reach 10250, so 50 is moved and the notice shows. A balance
    // already above the ceiling, such as 15000, is neither raised nor cut down to 10000, and it
    // can still be spent from.
    const struct {
        const char* what;
        int balance;
        Kind kind;
        int amount;
        Outcome outcome;
        int moved, after;
        bool notice;
    } cases[] = {
        {"a credit with room", 100, Kind::Credit, 300, Outcome::Done, 300, 400, false},
        {"a credit to exactly the ceiling", 9900, Kind::Credit, 100, Outcome::Done, 100, 10000, false},
        {"a credit past it is cut to what fits", 9950, Kind::Credit, 300, Outcome::OverCeiling, 50, 10000, true},
        {"a credit at the ceiling pays nothing", 10000, Kind::Credit, 50, Outcome::OverCeiling, 0, 10000, true},
        {"a credit above the ceiling pays nothing", 15000, Kind::Credit, 50, Outcome::OverCeiling, 0, 15000, true},
        {"a credit of nothing", 100, Kind::Credit, 0, Outcome::Done, 0, 100, false},
        {"a spend within the balance", 1000, Kind::Spend, 800, Outcome::Done, 800, 200, false},
        {"a spend of the whole balance", 800, Kind::Spend, 800, Outcome::Done, 800, 0, false},
        {"a spend above the balance", 799, Kind::Spend, 800, Outcome::Short, 0, 799, false},
        {"a spend from above the ceiling", 15000, Kind::Spend, 800, Outcome::Done, 800, 14200, false},
        {"a spend from the most a save holds", 1'000'000'000, Kind::Spend, 8800, Outcome::Done, 8800, 999'991'200,
         false},
        {"a negative price", 1000, Kind::Spend, -5, Outcome::Short, 0, 1000, false},
    };
    SceneInfo::StartInfo& bar = OpenBar(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar.SaveMoney(c.balance);
        // All cases share one bar, so a notice raised by one must be gone before the next: "a
        // credit of nothing" expects none right after a case that shows it.
        bar.TimetoX();
        // Cleared for each case, so that finding the key later proves this change wrote it.
        PlayerPrefs::DeleteKey("alongside");
        auto alongside = [] { PlayerPrefs::SetInt("alongside", 1); };
        const Coins::Change change = c.kind == Kind::Credit ? Coins::Credit(c.amount, "test", alongside)
                                                            : Coins::Spend(c.amount, "test", alongside);
        // Compared by name so that a failure prints words and not enum numbers.
        EXPECT_STREQ(Coins::Name(change.outcome), Coins::Name(c.outcome));
        EXPECT_EQ(change.moved, c.moved);
        EXPECT_EQ(bar.Balance(), c.after);
        EXPECT_EQ(PlayerPrefs::GetString("SaveMoney"), std::to_string(c.after));
        EXPECT_EQ(bar.tage->activeSelf(), c.notice);
        // The rule follows the coins moved, not the outcome: a credit cut to 50 still runs the
        // write, while a credit of 0 is Done and does not.
        EXPECT_EQ(PlayerPrefs::HasKey("alongside"), c.moved > 0) << "the write that goes with the coins";
    }
}

TEST_F(CoinsTest, WithoutAProfileBarNothingMovesAndNothingGoesAlong) {
    bool ran = false;
    // OpenBar is not called here, so there is no StartInfo to hold a balance. Both changes are
    // made while the list is built, and the shared flag is checked after the loop.
    for (const Coins::Change change : {Coins::Credit(100, "test", [&] { ran = true; }),
                                       Coins::Spend(100, "test", [&] { ran = true; })}) {
        EXPECT_EQ(change.outcome, Outcome::NoBar);
        EXPECT_EQ(change.moved, 0);
    }
    EXPECT_FALSE(ran);
    EXPECT_FALSE(PlayerPrefs::HasKey("SaveMoney"));
}

// The write that goes with a change reaches the file in the commit that stores the balance: a
// game killed after it never has the one without the other.
TEST_F(CoinsTest, TheWriteAlongsideIsFlushedWithTheBalance) {
    OpenBar(1000);
    Coins::Spend(800, "test", [] { PlayerPrefs::SetInt("02", 2); });
    // Had the callback run after the commit, key "02" would still be pending here.
    EXPECT_FALSE(PlayerPrefs::Current().HasPendingChanges());
}

}  // namespace
