// The level controller's countdown, statistics and the level's end.
#include "tests/game/levelplay/LevelFixture.h"

#include "engine/ui/Text.h"

namespace leveltest {
namespace {

using Manager::uifaceName;

// Checks how the level controller turns remaining time into a label, ticks and failure, and hits
// into statistics and victory. A test first enters a level with StartLevel, then either sets the
// controller's fields and calls UpdateTimeDisplay directly, or lets the engine run frames so that
// the countdown moves by itself. Results are read from the label, the last tick, the log and the
// panels.
class CountdownTest : public LevelFixture {
protected:
    std::string Label() { return Level().timeText->text(); }
    engine::Color LabelColor() { return Level().timeText->color(); }
    // A panel that the manager has no object for counts as not shown, so a test can ask about one
    // before it has opened.
    bool PanelShown(uifaceName panel) {
        GameObject* p = Manager::UIManager::Instance().Panel(panel);
        return p && p->activeSelf();
    }
};

TEST_F(CountdownTest, TheLabelShowsMinutesAndSecondsAndTurnsRedInTheLastMinute) {
    StartLevel();
    // Seconds are cut, not rounded: 59.5 shows 00:59 and 0.4 shows 00:00. Exactly 60 is still
    // white, and a time below zero shows as zero.
    const struct {
        float remaining;
        const char* text;
        bool red;
    } cases[] = {
        {300, "05:00", false}, {60.0f, "01:00", false}, {59.5f, "00:59", true},
        {9.5f, "00:09", true},  {0.4f, "00:00", true},   {-0.3f, "00:00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        Level().timeRemaining = c.remaining;
        Level().UpdateTimeDisplay();
        EXPECT_EQ(Label(), c.text);
        EXPECT_EQ(LabelColor(), c.red ? engine::Color::red() : engine::Color::white());
    }
}

TEST_F(CountdownTest, TheLastTenSecondsTickOncePerSecondAndNoEarlier) {
    StartLevel();
    Level().timeRemaining = 59.5f;
    Level().UpdateTimeDisplay();
    EXPECT_EQ(TakeTick(), "") << "59 is not below the threshold of 10";

    Level().timeRemaining = 9.5f;
    Level().UpdateTimeDisplay();
    EXPECT_EQ(TakeTick(), "ding");
    Level().timeRemaining = 9.1f;
    Level().UpdateTimeDisplay();
    EXPECT_EQ(TakeTick(), "") << "the same second ticks once";

    // Run down from 10 s to the end: 9, 8, ... 0 is ten ticks.
    Level().timeRemaining = 10.0f;
    // Second 9 has already ticked above, so the threshold goes back to 10; otherwise the run down
    // would give nine ticks instead of ten.
    Level().cnn = 10;
    int ticks = 0;
    for (int frame = 0; Level().timerIsRunning && frame < 2000; ++frame) {
        engine.Step();
        // The tick is taken after every frame, so two seconds' ticks cannot be counted as one.
        if (!TakeTick().empty()) ++ticks;
    }
    EXPECT_EQ(ticks, 10);
}

TEST_F(CountdownTest, TheFrameThatCrossesZeroShowsZeroAndTheNextOneFails) {
    StartLevel();
    // Less than one frame of about 0.0167 s, so the first step takes the time below zero and the
    // second finds it used up.
    Level().timeRemaining = 0.01f;
    engine.Step();
    EXPECT_EQ(Label(), "00:00");
    EXPECT_TRUE(Level().timerIsRunning);
    EXPECT_FALSE(log->Contains("游戏失败!"));

    engine.Step();
    EXPECT_FALSE(Level().timerIsRunning);
    EXPECT_EQ(Level().timeRemaining, 0);
    EXPECT_EQ(Level().cnn, 60) << "a level continued after failing ticks its whole last minute";
    EXPECT_TRUE(log->Contains("游戏失败!"));
    EXPECT_TRUE(PanelShown(uifaceName::FailPanel));

    engine.RunSeconds(1);
    EXPECT_EQ(log->Count("游戏失败!"), 1) << "the stopped countdown fails once";
}

TEST_F(CountdownTest, APausedCountdownNeitherMovesNorRefreshesItsLabel) {
    StartLevel();
    engine.RunSeconds(1);
    const float left = Level().timeRemaining;
    const std::string shown = Label();
    Level().isPause = true;
    engine.RunSeconds(3);
    EXPECT_EQ(Level().timeRemaining, left);
    EXPECT_EQ(Label(), shown);
    Level().isPause = false;
    engine.Step();
    EXPECT_LT(Level().timeRemaining, left);
}

TEST_F(CountdownTest, ACatalogueCountTheLevelCannotMatchOpensNoIconsAndIsNeverWon) {
    // A count of 0 used to win on entry and pay; one above the level's targets left it
    // unwinnable with an icon per count (2,000,000,000 of them took gigabytes).
    const struct {
        const char* what;
        int count;
        std::vector<float> yaws;
    } cases[] = {
        {"zero, no targets", 0, {}},
        {"zero, with targets", 0, {122.34f}},
        {"one more than the targets", 2, {122.34f}},
        {"two billion", 2000000000, {122.34f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartLevel({kLevelName, c.count, c.yaws});
        EXPECT_EQ(Level().ufocount, 0);
        EXPECT_EQ(Level().iconobj_pos->childCount(), 0);
        EXPECT_TRUE(log->Contains("targets asked for, " + std::to_string(c.yaws.size()) + " in the level; it cannot be won"));
        // Longer than the two seconds between a win and its panel, so a wrongly won level would
        // have time to show it.
        engine.RunSeconds(2.5f);
        EXPECT_EQ(log->Count("游戏胜利"), 0);
        EXPECT_FALSE(PanelShown(uifaceName::VictoryPanel));
        // The last three cases each have one target and expect the same message; without clearing,
        // one case's line would satisfy the next.
        log->Clear();
    }
}

TEST_F(CountdownTest, VictoryFollowsTheLastHitByTwoSecondsEvenWhilePaused) {
    StartLevel({kLevelName, 1, {122.34f}});
    ASSERT_EQ(Level().NoiconList.size(), 1u);
    AlienOf(0).HitXiaoG(Vector3::forward());
    Level().isPause = true;  // as the final-shot bullet leaves it
    engine.Step();
    EXPECT_EQ(log->Count("游戏胜利"), 1);
    // With the single step before it this is still short of two seconds; the next 0.2 s passes
    // them. The pause stays on throughout, so this delay must not depend on the countdown.
    engine.RunSeconds(1.9f);
    EXPECT_FALSE(PanelShown(uifaceName::VictoryPanel));
    engine.RunSeconds(0.2f);
    EXPECT_TRUE(PanelShown(uifaceName::VictoryPanel));
}

TEST_F(CountdownTest, HitRateAndTimeUsedReadTheLevelsStatistics) {
    StartLevel();
    EXPECT_EQ(Level().CoiledHittime(0), 0) << "nothing used at the very start";
    const struct {
        // The rate is a percentage cut to a whole number, so 2 of 3 gives 66. No shots at all
        // counts as 100, which also covers the division by zero.
        float shots, hits, rate;
    } cases[] = {{4, 3, 75}, {3, 2, 66}, {1, 0, 0}, {0, 0, 100}};
    for (const auto& c : cases) {
        Level().numcount = c.shots;
        Level().count = c.hits;
        EXPECT_EQ(Level().HitRate(), c.rate) << c.hits << " of " << c.shots;
    }

    engine.RunSeconds(30);
    // The bonus raises the time left, so unless coiledHit accounts for it the 30 seconds played
    // would read as 27.
    Level().coiledHit += 3;  // a chain bonus goes to both
    Level().timeRemaining += 3;
    EXPECT_EQ(Level().CoiledHittime(0), 30);
}

TEST_F(CountdownTest, EachLevelEntryPutsTheRifleAndTheLevelModelInTheirHolders) {
    StartLevel();
    ASSERT_EQ(Level().weapon->childCount(), 1);
    EXPECT_EQ(Level().weapon->GetChild(0)->name(), "01(Clone)");
    ASSERT_EQ(Level().sence->childCount(), 1);
    EXPECT_EQ(Level().sence->GetChild(0)->name(), std::string(kLevelName) + "(Clone)");
    EXPECT_EQ(Level().scenceName->text(), "关卡 1");
    EXPECT_EQ(Level().ufocount, 3);
    EXPECT_EQ(Level().NoiconList.size(), 3u);
    EXPECT_TRUE(static_cast<bool>(Level().Weapon_pos)) << "the rifle's own recoil is the one that plays";

    // Entering again replaces both models rather than stacking a second copy.
    Level().gameObject().SetActive(false);
    Level().gameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(Level().weapon->childCount(), 1);
    EXPECT_EQ(Level().sence->childCount(), 1);
}

TEST_F(CountdownTest, AProgressPastTheCatalogueReadsTheLevelTheLoadingPanelPlays) {
    StartLevel();
    Manager::GameManager::Instance().SetSavePro(7);  // every level won: the last one is replayed
    EXPECT_EQ(UI::GameMainUI::LevelKey(), "1");
    // The progress is set before the level is entered again, because entering reads it. No frame
    // runs before the check, so the name must be in place as soon as the object is active.
    Level().gameObject().SetActive(false);
    Level().gameObject().SetActive(true);
    EXPECT_EQ(Level().scenceName->text(), "关卡 1");
}

}  // namespace
}  // namespace leveltest
