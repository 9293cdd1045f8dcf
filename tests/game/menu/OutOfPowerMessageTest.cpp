/*
 * Drives the out-of-power message through its own buttons and checks the power, the stored value
 * and the panels that each way out leaves behind. The message is reached from the menu's power
 * button, from a restart after a failure, or by showing it directly over a level. From there the
 * video button leads to a reward and a level entry, and the back button only closes the message.
 * The advert's outcome comes either from letting its full time run or from an answer queued before
 * the press.
 */
#include <string>

#include "MenuFixture.h"
#include "Scripts/UI/Messages.h"
#include "engine/prefs/PlayerPrefs.h"

using Assets::Scripts::UIControllers;
using engine::PlayerPrefs;

namespace menutest {
namespace {

constexpr uifaceName kMessage = uifaceName::Message;
// Taken from the advert manager the tests run with, so the waits below follow its video length
// instead of repeating a number.
constexpr float kVideoSeconds = game::AdManagerStandIn::kRewardedSeconds;

class OutOfPowerMessageTest : public MenuFixture {
protected:
    // The message as the menu's power button opens it.
    void OpenFromMenu(int power) {
        // The power is stored before the menu opens, so the bar already shows it when the test
        // first reads it.
        PlayerPrefs::SetInt("SavePhysical", power);
        OpenMenu();
        PressAndSettle(uifaceName::StartmainPanel, "rewards/addPower");
        ASSERT_TRUE(Shown(kMessage));
    }
    void PressVideo() { PressAndSettle(kMessage, "main/body/content/ADphy"); }
};

TEST_F(OutOfPowerMessageTest, AWatchedVideoGivesFivePowerAndStartsTheLevelWithoutSpendingAUnit) {
    OpenFromMenu(3);
    PressVideo();
    EXPECT_TRUE(ads->AdShowing());
    // Stops half a second short of the end, to show that the reward is tied to the end of the
    // video and not to the press.
    engine.RunSeconds(kVideoSeconds - 0.5f);
    EXPECT_EQ(Bar().Power(), 3) << "nothing before the video is over";
    EXPECT_TRUE(Shown(kMessage));

    // 0.5 s short plus 0.6 s lands just past the end. Power goes 3 + 5 = 8 and stays there: a
    // level entry that charged its usual unit would leave 7.
    engine.RunSeconds(0.6f);
    EXPECT_EQ(Bar().Power(), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("SavePhysical"), 8);
    EXPECT_TRUE(Shown(uifaceName::LoadPanel));
    EXPECT_FALSE(Shown(kMessage));
    EXPECT_FALSE(Shown(uifaceName::StartmainPanel));
    EXPECT_TRUE(UIControllers::Instance().issuee1);
}

TEST_F(OutOfPowerMessageTest, AfterAFailureWithNoPowerTheVideoAlsoHidesTheFailPanel) {
    PlayerPrefs::SetInt("SavePhysical", 0);
    OpenMenu();
    Manager::UIManager::Instance().ShowUI(uifaceName::FailPanel);
    Bar().SatrtAddearance();  // the fail panel's restart, with no power left
    ASSERT_TRUE(Shown(kMessage));
    // A queued answer settles the video without its running time, which is why two frames are
    // enough below.
    ads->QueueAnswer("watch");
    PressVideo();
    engine.RunFrames(2);
    EXPECT_EQ(Bar().Power(), 5);
    EXPECT_TRUE(Shown(uifaceName::LoadPanel));
    EXPECT_FALSE(Shown(uifaceName::FailPanel));
}

TEST_F(OutOfPowerMessageTest, AVideoClosedEarlyOrNotReadyLeavesTheMessageAndThePowerAsTheyWere) {
    for (const char* answer : {"skip", "unavailable"}) {
        SCOPED_TRACE(answer);
        // The message opens only on the first pass. The second finds it still there, because a
        // skipped video must leave it open.
        if (!Panel(kMessage)) OpenFromMenu(2);
        ads->QueueAnswer(answer);
        PressVideo();
        // Runs a second past the full video length, so a reward that came late would be caught
        // too.
        engine.RunSeconds(kVideoSeconds + 1);
        EXPECT_EQ(Bar().Power(), 2);
        EXPECT_TRUE(Shown(kMessage));
        EXPECT_FALSE(Shown(uifaceName::LoadPanel));
    }
}

TEST_F(OutOfPowerMessageTest, BackClosesTheMessageAndResumesALevelOnlyWhenThereIsOne) {
    OpenFromMenu(2);
    PressAndSettle(kMessage, "main/body/content/back");
    EXPECT_FALSE(Shown(kMessage));
    EXPECT_TRUE(Shown(uifaceName::StartmainPanel));
    EXPECT_TRUE(UIControllers::Instance().issuee1);

    EnterLevel();
    // The message is shown directly here, so the pause is set by hand. Without it the last check
    // would pass even if the back button never resumed the level.
    UI::GameMainUI::Instance->isPause = true;
    Manager::UIManager::Instance().ShowUI(kMessage);
    engine.RunSeconds(0.35f);  // the body grows in again
    PressAndSettle(kMessage, "main/body/content/back");
    EXPECT_FALSE(Shown(kMessage));
    EXPECT_FALSE(UI::GameMainUI::Instance->isPause);
}

TEST_F(OutOfPowerMessageTest, EveryFieldHoldsTheObjectNamedAfterIt) {
    OpenFromMenu(5);
    auto& message = Of<Messages>(kMessage);
    const struct {
        const char* field;
        engine::GameObject* object;
    } fields[] = {{"physicalmessage", message.physicalmessage.Get()},
                  {"noLevel", message.noLevel.Get()},
                  {"main", message.main.Get()},
                  {"back", &message.back->gameObject()},
                  {"ADphy", &message.ADphy->gameObject()}};
    for (const auto& f : fields) {
        ASSERT_NE(f.object, nullptr) << f.field;
        EXPECT_EQ(f.object->name(), f.field);
    }
}

}  // namespace
}  // namespace menutest
