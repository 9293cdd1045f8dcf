/*
 * Runs a level out of time and checks what the fail panel then offers: extra time for a watched
 * video, or a restart that costs power. Each test starts a game with chosen progress and power,
 * loses it to get the panel, and presses a button or calls the panel's advert callback itself. The
 * results are read from the level's clock, the bar, the event log and the panels on show.
 */
#include <gtest/gtest.h>

#include "ResultsFixture.h"

namespace resultstest {
namespace {

using FailPanelTest = ResultsFixture;

TEST_F(FailPanelTest, AFailureLogsTheLevelLostAndLeavesTheProgress) {
    StartGame({.savepro = 2});
    Lose();
    EXPECT_TRUE(Shown(uifaceName::FailPanel));
    EXPECT_EQ(Events("Fail", "2"), 1);
    EXPECT_EQ(Manager::GameManager::Instance().SavePro(), 2);
    // The key must not exist at all, so a failure that stored even the unchanged progress would be
    // noticed.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SavePro"));
    EXPECT_TRUE(Bar().mon->activeSelf());
    EXPECT_TRUE(Bar().phy->activeSelf());
}

// However often the level runs out, a watched video sets the clock to 180 s (it does not add
// them), and the seconds-used figure of a later victory leaves those seconds out.
TEST_F(FailPanelTest, ExtraTimeIsAlways180SecondsAndNotCountedAsSecondsUsed) {
    StartGame();
    // The second round shows that the first extra time leaves nothing behind: the clock starts
    // from the same figure again.
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        FailUI& panel = Lose();
        Press(panel.addTime);  // watched on the next frame
        GameMainUI& level = Level();
        EXPECT_FALSE(Shown(uifaceName::FailPanel));
        EXPECT_NEAR(level.TimeRemaining(), FailUI::kExtraSeconds, kPressSettles);  // less the frames since
        EXPECT_LE(level.TimeRemaining(), FailUI::kExtraSeconds);
        EXPECT_TRUE(level.timerIsRunning);
        EXPECT_FALSE(level.isPause);
        EXPECT_FLOAT_EQ(level.coiledHit, GameMainUI::kStartSeconds);
        EXPECT_FALSE(Bar().mon->activeSelf()) << "back to play: the bar's resources hide";
    }
    // 30 s more into the second extra time: 300 + 300 + 30 s played, 150 counted.
    engine.RunSeconds(30 - 0.4f);
    Level().count = Level().numcount = 1;
    VictoryPanelUI& victory = Win();
    // The margin of a second covers the frames spent on presses and on reaching the victory.
    EXPECT_NEAR(Number(victory.time), 150, 1);
}

TEST_F(FailPanelTest, AnUnwatchedVideoGivesNoTimeAndThePanelStays) {
    StartGame();
    // Set before the press, so the video is refused at once and the clock must stay at 0.
    ads->SetMode(game::AdMode::Unavailable);
    FailUI& panel = Lose();
    Press(panel.addTime);
    engine.RunSeconds(1);
    EXPECT_TRUE(Shown(uifaceName::FailPanel));
    EXPECT_FLOAT_EQ(Level().TimeRemaining(), 0);
    EXPECT_TRUE(AudioManager::Instance->music->isPlaying()) << "the music comes back whatever the video does";
}

TEST_F(FailPanelTest, ExtraTimeDeliveredAfterThePanelClosedDoesNotRewriteTheClock) {
    StartGame();
    FailUI& panel = Lose();
    // The panel is closed but its object is still used below, to deliver the reward as a late
    // advert would.
    Manager::UIManager::Instance().CloseUI(uifaceName::FailPanel);
    Level().timeRemaining = 42;
    panel.ADvertising(true, "");
    // The clock was set to 42 after the closing. A reward that ignored the closed panel would put
    // it at 180.
    EXPECT_FLOAT_EQ(Level().TimeRemaining(), 42);
}

TEST_F(FailPanelTest, RestartEntersTheSameLevelThroughTheLevelEntryRequest) {
    StartGame({.savepro = 2, .power = 3});
    FailUI& panel = Lose();
    Press(panel.reStart);
    EXPECT_EQ(log->Count("ShowAds onNextLvel"), 1);
    EXPECT_EQ(Events("Enter", "2"), 1);
    engine.RunSeconds(1);  // the entry's star lands
    // One unit pays for the entry, 3 - 1 = 2, while the progress stays at level 2.
    EXPECT_EQ(Bar().Power(), 2);
    EXPECT_TRUE(Shown(uifaceName::LoadPanel));
    EXPECT_FALSE(Shown(uifaceName::FailPanel));
    EXPECT_EQ(Manager::GameManager::Instance().SavePro(), 2);
}

TEST_F(FailPanelTest, RestartWithoutPowerOpensTheMessageAndKeepsThePanel) {
    StartGame({.savepro = 2, .power = 0});
    FailUI& panel = Lose();
    Press(panel.reStart);
    // The refused entry is logged under an event of its own, and the fail panel stays beneath the
    // message so the player can still choose there.
    EXPECT_EQ(Events("EnterNoPower", "2"), 1);
    EXPECT_TRUE(Shown(uifaceName::Message));
    EXPECT_TRUE(Shown(uifaceName::FailPanel));
    EXPECT_EQ(Bar().Power(), 0);
}

}  // namespace
}  // namespace resultstest
