/*
 * Tests the profile bar: coins, power with its hourly countdown, level entry, settings button and
 * visible parts. A test usually writes stored preferences first, brings the bar up through the UI
 * manager, then runs frames and compares its texts, fields and the store. The order matters,
 * because the bar takes its starting values from the store when it appears. Catch-up for time away
 * depends on three stored values: the power, the quit time and the remaining refill time. Panels
 * opened by the bar are recognised by their template paths in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "Content/Templates/Templates.h"
#include "FreshGame.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::PlayerPrefs;
using SceneInfo::StartInfo;

namespace {

// Seconds needed to regenerate one unit of power, and also the slider's value when the bar is
// full.
constexpr float kHour = 3600;

class ProfileBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the bar and the star get templates here. Tests that open another panel look for its
        // path in the log instead of for the panel.
        game::RegisterStartTemplate();
        game::RegisterStarTemplate();
    }

    // The bar as the start scene brings it up, after its first frame.
    StartInfo& OpenBar() {
        Manager::UIManager::Instance().ShowUI(Manager::uifaceName::Start);
        // The first frame matters: a unit that falls due during the time away may be added only
        // then.
        engine.Step();
        StartInfo* bar = StartInfo::Instance.Get();
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a reference cannot do.
        EXPECT_NE(bar, nullptr);
        return *bar;
    }

    // The store as the bar left it when the game closed `closedSeconds` ago, with `power`
    // units and `left` seconds of the countdown to go.
    static void StoreClosedGame(int power, float left, double closedSeconds) {
        PlayerPrefs::SetInt("SavePhysical", power);
        PlayerPrefs::SetString("QuitTime", engine::WallClock::Now().AddSeconds(-closedSeconds).ToIsoString());
        // The stored time is the running countdown plus an hour for each missing unit. Power 3
        // with 1000 seconds left gives 1000 + 2 * 3600 = 8200.
        PlayerPrefs::SetFloat("NumTime", left + kHour * static_cast<float>(StartInfo::kFullPower - power));
    }

    static std::string Shown(const engine::Handle<engine::ui::Text>& text) { return text->text(); }

    gametest::FreshGame fresh;
    engine::Engine engine;
};

// [SECTION] Coins

TEST_F(ProfileBarTest, FirstRunShowsTheStartingPurseAndFullPowerWithoutStoringAnything) {
    StartInfo& bar = OpenBar();
    EXPECT_EQ(Shown(bar.money), "100");
    EXPECT_EQ(bar.Balance(), 100);
    EXPECT_EQ(Shown(bar.physical), "5");
    EXPECT_EQ(bar.Power(), 5);
    EXPECT_EQ(Shown(bar.physicalStauct), "满");
    EXPECT_FLOAT_EQ(bar.phySlider->value(), kHour);
    // The defaults are shown but not saved, so a missing key still marks a purse that has never
    // changed.
    EXPECT_FALSE(PlayerPrefs::HasKey("SaveMoney"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SavePhysical"));  // no catch-up ran
}

TEST_F(ProfileBarTest, AChangePastTheCeilingIsRefusedWithATwoSecondNotice) {
    PlayerPrefs::SetString("SaveMoney", "9900");
    StartInfo& bar = OpenBar();
    // The target of 10100 is above the ceiling of 10000, so the whole change is refused, not cut
    // down to fit.
    bar.StartCountdown(bar.Balance(), 10100);
    EXPECT_TRUE(bar.tage->activeSelf());
    // The checks at 1.9 and 2.1 seconds lie on either side of the moment the notice disappears.
    engine.RunSeconds(1.9f);
    EXPECT_TRUE(bar.tage->activeSelf());
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(bar.tage->activeSelf());
    EXPECT_EQ(Shown(bar.money), "9900");
    EXPECT_EQ(bar.Balance(), 9900);
    EXPECT_EQ(PlayerPrefs::GetString("SaveMoney"), "9900");
}

// Other screens read the balance while the display is still counting: they must get the
// balance that was stored, not the number that happens to be on screen.
TEST_F(ProfileBarTest, AnAcceptedChangeIsStoredAtOnceWhileTheDisplayCountsTowardsIt) {
    PlayerPrefs::SetString("SaveMoney", "9900");
    StartInfo& bar = OpenBar();
    bar.StartCountdown(bar.Balance(), 10000);  // exactly the ceiling is allowed
    EXPECT_EQ(PlayerPrefs::GetString("SaveMoney"), "10000");
    EXPECT_EQ(bar.Balance(), 10000);

    // Halfway through the two-second count, the text must lie strictly between both balances while
    // the stored one is already final.
    engine.RunSeconds(1.0f);
    int shown = 0;
    ASSERT_TRUE(engine::ParseInt(Shown(bar.money), shown));
    EXPECT_GT(shown, 9900);
    EXPECT_LT(shown, 10000);
    EXPECT_EQ(bar.Balance(), 10000);

    engine.RunSeconds(1.1f);
    EXPECT_EQ(Shown(bar.money), "10000");
    EXPECT_FALSE(bar.tage->activeSelf());
}

TEST_F(ProfileBarTest, AStoredBalanceThatIsNotANumberFallsBackToTheStartingPurse) {
    PlayerPrefs::SetString("SaveMoney", "lots");
    // Capture starts before the bar opens, because the bad value is met while the bar reads the
    // store.
    engine::ScopedLogCapture log;
    StartInfo& bar = OpenBar();
    EXPECT_EQ(bar.Balance(), 100);
    EXPECT_EQ(Shown(bar.money), "100");
    EXPECT_TRUE(log->Contains("SaveMoney"));
}

// [SECTION] Offline catch-up

TEST_F(ProfileBarTest, TimeAwayRegeneratesWhatTheCountdownWouldHave) {
    // Whole hours away each give a unit and the remainder runs down the countdown. With power 2,
    // 1000 left and 2000 away, the unit completes after 1000 seconds and the other 1000 leave 3600
    // - 1000 = 2600. With power 3 and 5000 away, one hour gives the fourth unit and the remaining
    // 1400 exceed the 1000 left, giving the fifth. Power stops at 5, however long the absence.
    const struct {
        const char* what;
        int power;
        float left;
        double closed;
        int expectedPower;
        float expectedLeft;
    } cases[] = {
        {"a whole step fills the bar; the rest of the countdown is kept", 4, 3000, 3600, 5, 3000},
        {"a step that completes in the remainder", 2, 1000, 2000, 3, 2600},
        {"the fifth unit arrives on the first frame", 3, 1000, 5000, 5, kHour},
        {"away longer than needed to fill", 1, 500, 20000, 5, kHour},
        {"a countdown of a full hour is not an hour already done", 4, kHour, 3700, 5, 3500},
        {"... nor below full", 3, kHour, 3700, 4, 3500},
        {"the clock set back neither gives nor takes", 3, 1000, -5000, 3, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Every case gets its own game and engine, so neither the bar nor the stored keys of
            // one case reach the next.
            gametest::FreshGame again;
            engine::Engine run;
            game::RegisterStartTemplate();
            game::RegisterStarTemplate();
            // Has to come before the bar is shown, since the catch-up works from these values.
            StoreClosedGame(c.power, c.left, c.closed);
            Manager::UIManager::Instance().ShowUI(Manager::uifaceName::Start);
            run.Step();
            StartInfo& bar = *StartInfo::Instance;
            EXPECT_EQ(bar.Power(), c.expectedPower);
            EXPECT_EQ(Shown(bar.physical), std::to_string(c.expectedPower));
            EXPECT_NEAR(bar.timeRemaining, c.expectedLeft, 0.05f);  // less the first frame
            EXPECT_EQ(PlayerPrefs::GetInt("SavePhysical"), c.expectedPower);
        }
    }
}

TEST_F(ProfileBarTest, AQuitTimeThatCannotBeReadSkipsTheCatchUpWithALogLine) {
    PlayerPrefs::SetInt("SavePhysical", 2);
    PlayerPrefs::SetString("QuitTime", "yesterday-ish");
    // Power and refill time are both usable here; without a readable quit time, though, the time
    // away is unknown, so the power stays at 2.
    PlayerPrefs::SetFloat("NumTime", 9000);
    engine::ScopedLogCapture log;
    StartInfo& bar = OpenBar();
    EXPECT_EQ(bar.Power(), 2);
    EXPECT_TRUE(log->Contains("QuitTime \"yesterday-ish\" cannot be read"));
}

// [SECTION] Power

TEST_F(ProfileBarTest, SpendingToFullOrBelowStoresTheQuitTimeAndAboveFullOnlyThePower) {
    const struct {
        int from;
        // Five units are full. Spending from 6 leaves 5 and stores the time, while spending from 7
        // leaves 6, still above full, where no countdown is needed.
        bool storesQuitTime;
    } cases[] = {{6, true}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from);
        gametest::FreshGame again;
        engine::Engine run;
        game::RegisterStartTemplate();
        PlayerPrefs::SetInt("SavePhysical", c.from);
        Manager::UIManager::Instance().ShowUI(Manager::uifaceName::Start);
        run.Step();
        StartInfo& bar = *StartInfo::Instance;

        // A negative amount spends and a positive one rewards; both go through the same call.
        bar.SavePhysical(-1);
        EXPECT_EQ(PlayerPrefs::GetInt("SavePhysical"), c.from - 1);
        EXPECT_EQ(PlayerPrefs::HasKey("QuitTime"), c.storesQuitTime);
        EXPECT_EQ(PlayerPrefs::HasKey("NumTime"), c.storesQuitTime);
        if (c.storesQuitTime) {
            EXPECT_EQ(PlayerPrefs::GetString("QuitTime"), engine::WallClock::Now().ToIsoString());
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("NumTime"), bar.timeRemaining);  // nothing below full
        }
    }
}

TEST_F(ProfileBarTest, ARewardAboveFullShowsTheCountAndStaysFull) {
    StartInfo& bar = OpenBar();
    // Rewards are not capped: 5 + 2 gives 7, although regeneration stops at 5.
    bar.SavePhysical(2);
    engine.Step();
    EXPECT_EQ(Shown(bar.physical), "7");
    EXPECT_EQ(Shown(bar.physicalStauct), "满");
    EXPECT_EQ(PlayerPrefs::GetInt("SavePhysical"), 7);
}

TEST_F(ProfileBarTest, TheCountdownShowsMinutesAndSecondsAndItsEndAddsAUnit) {
    PlayerPrefs::SetInt("SavePhysical", 4);
    StartInfo& bar = OpenBar();
    // One frame takes the time slightly below 61.5, and the fraction is dropped for display,
    // giving 01:01. The slider runs the other way and shows the elapsed part, 3600 - 61.5 =
    // 3538.5.
    bar.timeRemaining = 61.5f;
    engine.Step();
    EXPECT_EQ(Shown(bar.physicalStauct), "01:01");
    EXPECT_NEAR(bar.phySlider->value(), kHour - 61.5f, 0.1f);

    // The end of a countdown is spread over frames: the first uses up the time and shows 00:00,
    // the second adds the unit and resets the hour, the third shows the full text.
    bar.timeRemaining = 0.01f;
    engine.Step();
    EXPECT_EQ(Shown(bar.physicalStauct), "00:00");  // never a negative time
    engine.Step();
    EXPECT_EQ(bar.Power(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("SavePhysical"), 5);
    EXPECT_FLOAT_EQ(bar.timeRemaining, kHour);
    engine.Step();
    EXPECT_EQ(Shown(bar.physicalStauct), "满");
}

TEST_F(ProfileBarTest, QuittingStoresTheTimeAndTheRefillTimeWhateverThePower) {
    // Above full on purpose: spending from here would store no quit time, but quitting must.
    PlayerPrefs::SetInt("SavePhysical", 7);
    OpenBar();
    engine.SendQuit();
    EXPECT_EQ(PlayerPrefs::GetString("QuitTime"), engine::WallClock::Now().ToIsoString());
    EXPECT_TRUE(PlayerPrefs::HasKey("NumTime"));
}

// [SECTION] Level entry

TEST_F(ProfileBarTest, EnteringALevelFliesAStarForASecondThenSpendsAUnitAndOpensTheLoadingPanel) {
    StartInfo& bar = OpenBar();
    engine::ScopedLogCapture log;
    bar.SatrtAddearance();
    // Asserted, because the next line reads the first child and needs it to exist.
    ASSERT_EQ(bar.starTranf->childCount(), 1);
    EXPECT_EQ(bar.starTranf->GetChild(0)->name(), "Star(Clone)");
    engine.RunSeconds(0.9f);
    EXPECT_EQ(bar.Power(), 5);  // spent on landing, not on asking

    // Takes the total to 1.1 seconds, just past the landing at one second, when the unit is spent
    // and the panel requested.
    engine.RunSeconds(0.2f);
    EXPECT_EQ(bar.Power(), 4);
    EXPECT_EQ(bar.starTranf->childCount(), 0);
    EXPECT_TRUE(log->Contains("UI-Prefabs/SystemUIPrefabs/LoadPanel"));
    EXPECT_TRUE(Assets::Scripts::UIControllers::Instance().issuee1);
}

// Each landing spends a unit, so a request repeated while the star flies would pay twice for
// one level.
TEST_F(ProfileBarTest, ASecondRequestWhileTheStarFliesIsRefused) {
    StartInfo& bar = OpenBar();
    bar.SatrtAddearance();
    engine.RunSeconds(0.5f);
    bar.SatrtAddearance();
    EXPECT_EQ(bar.starTranf->childCount(), 1);
    // Two seconds in all: a second star launched at 0.5 would have landed by now and taken the
    // power to 3.
    engine.RunSeconds(1.5f);
    EXPECT_EQ(bar.Power(), 4);

    bar.SatrtAddearance();  // landed: the next request is a new entry
    engine.RunSeconds(1.1f);
    EXPECT_EQ(bar.Power(), 3);
}

TEST_F(ProfileBarTest, WithoutPowerTheRequestOpensTheOutOfPowerMessageInstead) {
    PlayerPrefs::SetInt("SavePhysical", 0);
    StartInfo& bar = OpenBar();
    engine::ScopedLogCapture log;
    // Switched off first, so that finding it on afterwards shows the refused request turned it
    // back on.
    Assets::Scripts::UIControllers::Instance().issuee1 = false;
    bar.SatrtAddearance();
    EXPECT_EQ(bar.starTranf->childCount(), 0);
    EXPECT_EQ(Manager::GameManager::Instance().messagepanel, 1);
    EXPECT_TRUE(Assets::Scripts::UIControllers::Instance().issuee1);
    EXPECT_TRUE(log->Contains("UI-Prefabs/SystemUIPrefabs/Message"));
    // Longer than a star's flight, so a late landing that took the power below zero would be
    // noticed.
    engine.RunSeconds(1.5f);
    EXPECT_EQ(bar.Power(), 0);
}

// [SECTION] Settings button and visibility

TEST_F(ProfileBarTest, TheSettingsButtonOpensTheSettingsPanelAfterItsPressAnimation) {
    StartInfo& bar = OpenBar();
    engine::ScopedLogCapture log;
    bar.set->onClick.Invoke();
    // The button's action runs at the turn of its press animation, about 0.2 seconds in; the
    // checks at 0.1 and 0.25 lie on either side of it.
    engine.RunSeconds(0.1f);
    EXPECT_FALSE(log->Contains("UI-Prefabs/SystemUIPrefabs/MessagePanel"));
    engine.RunSeconds(0.15f);
    EXPECT_TRUE(log->Contains("UI-Prefabs/SystemUIPrefabs/MessagePanel"));
}

TEST_F(ProfileBarTest, EachScreenShowsItsOwnPartsOfTheBar) {
    StartInfo& bar = OpenBar();
    // Writes visibility as three places for power, money and settings, with a dash for a hidden
    // part, so "-M-" means that only the money shows.
    auto state = [&] {
        return std::string(bar.phy->activeSelf() ? "P" : "-") + (bar.mon->activeSelf() ? "M" : "-") +
               (bar.set->gameObject().activeSelf() ? "S" : "-");
    };
    bar.GameAppearance();
    EXPECT_EQ(state(), "--S");
    // Follows a call that hid two parts, so it also shows that each screen switches parts back on
    // and does not only hide them.
    bar.NoGameAppearance();
    EXPECT_EQ(state(), "PMS");
    bar.WeatonAddearance();
    EXPECT_EQ(state(), "-M-");
}

}  // namespace
