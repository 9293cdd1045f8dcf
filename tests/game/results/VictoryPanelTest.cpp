#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "Scripts/Data/Counters.h"
#include "Scripts/UI/CampaignEnd.h"
#include "Scripts/UI/Messages.h"
#include "Scripts/UI/SetPanelUI.h"
#include "engine/core/SceneManager.h"

namespace resultstest {
namespace {

using VictoryPanelTest = ResultsFixture;

// [SECTION] Recording the win

TEST_F(VictoryPanelTest, AShowingLogsTheLevelWonPausesItAndStoresTheNextLevel) {
    StartGame({.savepro = 2});
    EndLevel(40, 5, 5);
    Win();
    EXPECT_EQ(Events("Success", "2"), 1);
    EXPECT_EQ(Events("Success", "3"), 0);
    EXPECT_EQ(Manager::GameManager::Instance().SavePro(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SavePro"), 3);
    EXPECT_TRUE(Level().isPause);
    EXPECT_TRUE(Bar().mon->activeSelf()) << "the bar's coins show over the panel";
}

// A valid save may hold any 32-bit progress. The boot reads it into the catalogue's range of
// counts and a win adds one without overflowing past the int limit.
TEST_F(VictoryPanelTest, AWinOnAStoredProgressAtItsLimitSaturates) {
    const struct {
        const char* what;
        int stored;
        int read, afterWin;
    } cases[] = {
        {"the int limit", INT_MAX, Data::kMostCount, Data::kMostCount},
        {"the stated most", Data::kMostCount, Data::kMostCount, Data::kMostCount},
        {"one below it", Data::kMostCount - 1, Data::kMostCount - 1, Data::kMostCount},
        {"the int low end", INT_MIN, 1, 2},
        {"0, the first run", 0, 1, 2},
    };
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::SetInt("SavePro", c.stored);
        const int read = Manager::GameManager::StoredProgress();
        EXPECT_EQ(read, c.read);
        Manager::GameManager::Instance().SetSavePro(read);
        Win();
        EXPECT_EQ(Manager::GameManager::Instance().SavePro(), c.afterWin);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SavePro"), c.afterWin);
        Manager::UIManager::Instance().CloseUI(uifaceName::VictoryPanel);
        engine.Step();
    }
}

// [SECTION] Stars and coins

// One showing after another on the same panel object, as in a long session: each row must start
// from a clean panel (no star, no coin, "0" credited) and pay exactly its own coins.
TEST_F(VictoryPanelTest, StarsAndCoinsFollowTheResultTextsOfEachShowing) {
    const struct {
        const char* what;
        float secondsUsed, hits, shots;
        const char* time;
        const char* hit;
        std::vector<bool> starsShown;
        int credited;  // the panel's "money" and the balance's growth
        int starEarnings;
    } cases[] = {
        {"under a second: no first star", 0.9f, 8, 8, "0", "100%", {false, true, false}, 200, 100},
        {"99 percent: the first star only", 42.7f, 99, 100, "42", "99%", {true, false, false}, 100, 100},
        {"99.9 percent is floored, not rounded", 42, 999, 1000, "42", "99%", {true, false, false}, 100, 100},
        {"100 percent: two stars, three coins, the third unseen", 42, 12, 12, "42", "100%", {true, true, false}, 300, 200},
        {"neither", 0.5f, 1, 2, "0", "50%", {false, false, false}, 0, 0},
    };
    StartGame({.levels = 10, .money = "1000"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Bar().Balance();
        EndLevel(c.secondsUsed, c.hits, c.shots);
        VictoryPanelUI& panel = Win();
        EXPECT_EQ(Text(panel.time), c.time);
        EXPECT_EQ(Text(panel.hit), c.hit);
        engine.RunSeconds(kLastCoinLands + kCountSeconds + 0.1f);

        for (int i = 0; i < VictoryPanelUI::kStarCount; ++i) {
            EXPECT_EQ(panel.star[i]->activeSelf(), c.starsShown[i]) << "star " << i;
            EXPECT_FALSE(panel.minmoney[i]->activeSelf()) << "coin " << i << " has landed or never flew";
        }
        EXPECT_EQ(Text(panel.money), std::to_string(c.credited));
        EXPECT_EQ(panel.moneyLevel * VictoryPanelUI::kCoinValue, c.credited);
        EXPECT_EQ(panel.totalMoney, c.starEarnings);
        EXPECT_EQ(Bar().Balance(), before + c.credited);
        EXPECT_EQ(Stored(), std::to_string(before + c.credited));
        EXPECT_EQ(Text(Bar().money), Stored()) << "the bar shows the stored balance once it has counted";

        Manager::UIManager::Instance().CloseUI(uifaceName::VictoryPanel);
    }
}

// Landings come 0.5 s apart and each count-up takes 2 s, so a coin lands while the bar still
// shows a number on its way up: the credit must build on the balance, not on that number.
TEST_F(VictoryPanelTest, ACoinLandingDuringAnEarlierCountCreditsItsHundredOnTheRealBalance) {
    StartGame({.money = "1000"});
    EndLevel(30, 4, 4);
    Win();
    engine.RunSeconds(kStarsJudged + 1.5f + 0.05f);  // the second coin has just landed
    EXPECT_EQ(Victory().moneyLevel, 2);
    EXPECT_LT(Number(Bar().money), 1100) << "the first count is still on its way";
    EXPECT_EQ(Bar().Balance(), 1200);
    EXPECT_EQ(Stored(), "1200");

    engine.RunSeconds(0.5f + kCountSeconds + 0.1f);
    EXPECT_EQ(Text(Victory().money), "300");
    EXPECT_EQ(Stored(), "1300");
    EXPECT_EQ(Text(Bar().money), "1300");
}

TEST_F(VictoryPanelTest, CreditsStopAtTheCeilingSoThatTheStoredBalanceIsTheOneShown) {
    StartGame({.money = "9950"});
    EndLevel(30, 4, 4);
    Win();
    engine.RunSeconds(kStarsJudged + 1.0f + 0.05f);  // the first coin landed: 50 fit
    EXPECT_EQ(Bar().Balance(), 10000);
    EXPECT_TRUE(Bar().tage->activeSelf()) << "the bar tells the player that the purse is full";

    engine.RunSeconds(2 * 0.5f + kCountSeconds + 0.1f);
    EXPECT_EQ(Stored(), "10000");
    EXPECT_EQ(Text(Bar().money), "10000");
    EXPECT_EQ(Bar().Balance(), 10000);
}

// Closing the panel early (the next-level button works all along) must neither lose the coins
// in the air nor let them land into the next showing's count.
TEST_F(VictoryPanelTest, ClosingWithCoinsInTheAirPaysThemAndTheNextShowingCountsFromZero) {
    StartGame({.money = "500"});
    EndLevel(30, 4, 4);
    Win();
    engine.RunSeconds(kStarsJudged + 0.5f + 0.05f);  // two coins fly, none has landed
    Manager::UIManager::Instance().CloseUI(uifaceName::VictoryPanel);
    EXPECT_EQ(Bar().Balance(), 700);
    EXPECT_EQ(Text(Victory().money), "0");
    EXPECT_EQ(Victory().moneyLevel, 0);

    engine.RunSeconds(3);
    EXPECT_EQ(Bar().Balance(), 700) << "nothing lands twice";
    EndLevel(30, 1, 2);
    VictoryPanelUI& again = Win();
    EXPECT_EQ(Text(again.money), "0");
    for (int i = 0; i < VictoryPanelUI::kStarCount; ++i) {
        EXPECT_FALSE(again.star[i]->activeSelf());
        EXPECT_FALSE(again.minmoney[i]->activeSelf());
    }
}

TEST_F(VictoryPanelTest, TheWheelsBaseCountsOnlyThisVictorysStars) {
    StartGame({.levels = 5});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EndLevel(30, 6, 6);
        VictoryPanelUI& panel = Win();
        EXPECT_EQ(panel.totalMoney, 0) << "a showing starts without star earnings";
        engine.RunSeconds(1.05f);  // the wheel took its base after both paying stars
        EXPECT_EQ(panel.totalMoney, 200);
        EXPECT_GE(Wheel().totalmoney, 300);
        EXPECT_LE(Wheel().totalmoney, 399);
        engine.RunSeconds(3);
        Manager::UIManager::Instance().CloseUI(uifaceName::VictoryPanel);
    }
}

// [SECTION] The result boxes

TEST_F(VictoryPanelTest, EveryShowingJumpsTheBoxesFromTheTemplatesPlaces) {
    StartGame({.levels = 5});
    EndLevel(30, 1, 1);
    VictoryPanelUI& panel = Win();
    ASSERT_EQ(panel.boxes.size(), 3u);
    std::vector<engine::Vector2> homes;
    for (auto& box : panel.boxes) homes.push_back(box->anchoredPosition());

    const float closeAfter[] = {5, 0.3f /* mid-jump */, 5};
    for (float seconds : closeAfter) {
        SCOPED_TRACE(seconds);
        engine.RunSeconds(seconds);
        Manager::UIManager::Instance().CloseUI(uifaceName::VictoryPanel);
        Win();
        engine.RunSeconds(2);
        for (std::size_t i = 0; i < homes.size(); ++i) {
            const engine::Vector2 at = panel.boxes[i]->anchoredPosition();
            EXPECT_FLOAT_EQ(at.x, homes[i].x) << "box " << i;
            EXPECT_FLOAT_EQ(at.y, homes[i].y + panel.spacing * static_cast<float>(i + 1)) << "box " << i;
        }
    }
}

// [SECTION] The next-level button

TEST_F(VictoryPanelTest, WithPowerTheNextLevelButtonLoadsTheNextLevelWithoutSpendingPower) {
    StartGame({.power = 2});
    EndLevel(30, 1, 1);
    VictoryPanelUI& panel = Win();
    Press(panel.nextLevel);
    EXPECT_TRUE(Shown(uifaceName::LoadPanel));
    EXPECT_FALSE(Shown(uifaceName::VictoryPanel));
    EXPECT_EQ(log->Count("ShowAds onNextLvel"), 1);
    EXPECT_EQ(Bar().Power(), 2);
}

TEST_F(VictoryPanelTest, WithNoPowerTheNextLevelButtonOpensTheMessageAndThePanelStays) {
    StartGame({.power = 0});
    EndLevel(30, 1, 1);
    VictoryPanelUI& panel = Win();
    Press(panel.nextLevel);
    EXPECT_TRUE(Shown(uifaceName::Message));
    EXPECT_TRUE(Shown(uifaceName::VictoryPanel));
    EXPECT_FALSE(Shown(uifaceName::LoadPanel));
    EXPECT_EQ(Manager::GameManager::Instance().messagepanel, 1);
}

// Panels opened over the victory screen resume the level they paused when they close. A won
// level must not be resumed: its countdown would run out under the victory panel, open the
// failure panel over it, record a failure and cover the next-level button.
TEST_F(VictoryPanelTest, PanelsClosedOverTheVictoryScreenNeverResumeTheWonLevel) {
    game::RegisterMessagePanelTemplate();
    auto& panels = Manager::UIManager::Instance();
    const struct {
        const char* what;
        uifaceName panel;
        void (*close)();
    } cases[] = {
        {"settings closed", uifaceName::MessagePanel,
         [] { Panel(uifaceName::MessagePanel)->GetComponent<SetPanelUI>()->Back(); }},
        {"settings continued", uifaceName::MessagePanel,
         [] { Panel(uifaceName::MessagePanel)->GetComponent<SetPanelUI>()->Goon(); }},
        {"out-of-power message closed", uifaceName::Message,
         [] { Panel(uifaceName::Message)->GetComponent<Messages>()->Back(); }},
    };
    StartGame({.power = 0});
    EndLevel(30, 1, 1);
    Win();
    ASSERT_TRUE(Level().IsWon());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panels.ShowUI(c.panel);
        engine.Step();
        c.close();
        EXPECT_TRUE(Level().isPause);
        Level().timeRemaining = 0.5f;  // what was left when the last target fell
        engine.RunSeconds(1);
        EXPECT_FALSE(Shown(uifaceName::FailPanel));
        EXPECT_EQ(Events("Fail", "1"), 0);
        EXPECT_FLOAT_EQ(Level().timeRemaining, 0.5f);
        EXPECT_TRUE(Shown(uifaceName::VictoryPanel));
    }
}

TEST_F(VictoryPanelTest, TheMessagesVideoThatLoadsTheNextLevelClosesThePanel) {
    StartGame({.power = 0});
    EndLevel(30, 1, 1);
    VictoryPanelUI& panel = Win();
    Press(panel.nextLevel);
    // A handle, not an address: the next level's object may be allocated where this one was.
    const engine::Handle<GameMainUI> won = GameMainUI::Instance;
    Press(Panel(uifaceName::Message)->GetComponent<Messages>()->ADphy);  // watched on the next frame
    engine.RunSeconds(4);

    ASSERT_TRUE(GameMainUI::Instance);
    EXPECT_FALSE(won) << "the next level has loaded";
    EXPECT_EQ(Bar().Power(), 5);
    EXPECT_FALSE(Shown(uifaceName::Message));
    EXPECT_FALSE(Shown(uifaceName::VictoryPanel));
}

// After the last level the player is told the campaign is over, with the run's totals, and is
// then taken to the start scene: at once by the moment's button, or by itself after a while.
class CampaignEndTest : public VictoryPanelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CampaignEndTest, AfterTheLastLevelAllClearedShowsTheTotalsThenReturnsToTheStartScene) {
    const bool pressReplay = GetParam();
    UI::CampaignEnd::ResetTotals();
    StartGame({.levels = 2, .savepro = 2});
    Manager::GameManager::Instance().SetDesable(false);
    EndLevel(30, 1, 1);
    VictoryPanelUI& panel = Win();
    Press(panel.nextLevel);
    ASSERT_TRUE(panel.campaignEnd && panel.campaignEnd->gameObject().activeInHierarchy()) << "the moment shows";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GameScene") << "and the level waits behind it";
    EXPECT_EQ(panel.campaignEnd->time->text(), "用时 30 秒");
    EXPECT_EQ(panel.campaignEnd->hitRate->text(), "命中率 100%");
    EXPECT_EQ(UI::CampaignEnd::Totals().levels, 1);

    if (pressReplay)
        Press(panel.campaignEnd->replay);
    else
        engine.RunSeconds(UI::CampaignEnd::kShowSeconds + 0.1f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "StartScene");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SavePro"), 3) << "one above the catalogue's count";
    EXPECT_FALSE(Shown(uifaceName::VictoryPanel));
    EXPECT_FALSE(Shown(uifaceName::LoadPanel));
    EXPECT_TRUE(Manager::GameManager::Instance().Desable());
}

INSTANTIATE_TEST_SUITE_P(Ways, CampaignEndTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "replay_button" : "by_itself"; });

}  // namespace
}  // namespace resultstest
