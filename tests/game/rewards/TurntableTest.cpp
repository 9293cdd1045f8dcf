/*
 * Tests the lucky wheel from the video request to the credited prize. A watched video picks a
 * sector and starts the spin; when the wheel stops, the prize is credited and stored at once, and
 * the prize message appears. Closing the message with Back sends the waiting icons to the profile
 * bar, which is for show and changes no balance. Most tests call SpinWheel with a fixed sector to
 * leave chance out, while others go through the button or the video's callback. Times are counted
 * in engine frames, so waits must cover the spin and the flight.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ADControlOrbitwall.h"
#include "RewardsFixture.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/UIControllers.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace rewardstest {
namespace {

constexpr uifaceName kPanel = uifaceName::TurntablePanel;
// Six sectors make 60 degrees each, the step used in the angles below.
constexpr int kSectors = 6;

// An angle brought into [0, 360).
float Wrapped(float degrees) {
    // fmod keeps the sign of its first argument, so -60 stays -60 and needs a full turn added to
    // become 300.
    const float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}
// Two angles name the same direction, to within a hundredth of a degree.
bool SameDirection(float a, float b) {
    // The difference is wrapped, so a tiny negative one ends up just under 360: -0.005 becomes
    // 359.995. Hence the second half of the test.
    const float d = Wrapped(a - b);
    return d < 0.01f || d > 359.99f;
}

class TurntableTest : public RewardsFixture {
protected:
    // With the panel open, Wheel() has an instance to return; the tests use it without checking.
    void SetUp() override {
        RewardsFixture::SetUp();
        OpenMenu();
        Open(kPanel);
    }

    // A watched video's spin to `sector`, run until the wheel has stopped.
    void SpinTo(int sector) {
        // Goes straight to the spin, past the video and the random choice. The ASSERTs below leave
        // just this helper when they fail; the calling test runs on.
        Wheel().SpinWheel(sector);
        engine.RunSeconds(kSpinSeconds);
        ASSERT_FALSE(Wheel().isSpinning);
        ASSERT_TRUE(Shown(uifaceName::ItemMessage));
    }
    // Counts what still hangs under the holder, so it falls as icons land.
    int IconsUnderHolder() const { return Wheel().singTra->childCount(); }
    float WheelAngle() const { return Wheel().wheelTransform->localEulerAngles().z; }
    engine::ui::Button& SpinButton() const { return *Wheel().spin.Get(); }
    engine::ui::Button& BackButton() const { return *Wheel().back.Get(); }
    // The screen centre of an object of a panel.
    static engine::Vector2 ScreenCentre(engine::GameObject& object) {
        return engine::ui::RectTransform::Of(object).ScreenRect().center();
    }
};

// [SECTION] Prizes

TEST_F(TurntableTest, EachSectorAnnouncesItsPrizeAndMakesItsIcons) {
    // The cases share one scene, so the numbers are running totals: coins go from 100 to 250, 300
    // and 400. There is one icon for each 50 coins and one for each unit of power, and none for
    // hints.
    const struct {
        int sector;
        const char* text;
        const char* picture;
        int icons;
        const char* iconTemplate;
        engine::Vector2 target;
        // Stored at once, before the message closes: a game closed now keeps the prize.
        int information, radar, coins, power;
    } cases[] = {
        {0, "+150", PrizePicture::Coins, 3, "Money(Clone)", TurntableUI::kCoinTarget, 0, 0, 250, 5},
        {1, "+1", PrizePicture::Information, 0, "", {0, 0}, 1, 0, 250, 5},
        {2, "+50", PrizePicture::Coins, 1, "Money(Clone)", TurntableUI::kCoinTarget, 1, 0, 300, 5},
        {3, "+3", PrizePicture::Radar, 0, "", {0, 0}, 1, 3, 300, 5},
        {4, "+100", PrizePicture::Coins, 2, "Money(Clone)", TurntableUI::kCoinTarget, 1, 3, 400, 5},
        {5, "+2", PrizePicture::Power, 2, "Star(Clone)", TurntableUI::kPowerTarget, 1, 3, 400, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("sector " + std::to_string(c.sector));
        SpinTo(c.sector);
        EXPECT_EQ(MessageText(), c.text);
        EXPECT_TRUE(MessageShows(c.picture));
        EXPECT_EQ(static_cast<int>(Wheel().goo.size()), c.icons);
        for (auto& icon : Wheel().goo) EXPECT_EQ(icon->name(), c.iconTemplate);
        // The point on the bar the icons will fly to; it stays at zero for hints, which have no
        // icons.
        EXPECT_EQ(Message().Vector(), c.target);
        EXPECT_EQ(Message().PrizeIndex(), c.sector);
        EXPECT_EQ(Game().information, c.information);
        EXPECT_EQ(Game().radar, c.radar);
        EXPECT_EQ(PlayerPrefs::GetInt("Information"), c.information);
        EXPECT_EQ(PlayerPrefs::GetInt("Radar"), c.radar);
        EXPECT_EQ(Bar().Balance(), c.coins);
        EXPECT_EQ(PlayerPrefs::GetString("SaveMoney"), std::to_string(c.coins));
        EXPECT_EQ(Bar().Power(), c.power);
        // The default of 5 is the starting power, for the cases before any power has been credited
        // and stored.
        EXPECT_EQ(PlayerPrefs::GetInt("SavePhysical", 5), c.power);
        // Closed the way the prize message would not: the next case starts from a clean holder.
        Manager::UIManager::Instance().CloseUI(uifaceName::ItemMessage);
        // The icons are destroyed by hand because no flight takes them away. The step after the
        // loop lets that take effect, so that they are not counted with the next sector's icons.
        for (auto& icon : Wheel().goo) engine::GameObject::Destroy(icon.Get());
        engine.Step();
    }
}

TEST_F(TurntableTest, CoinIconsFlyPointThreeSecondsApartAndCreditNothingMore) {
    SpinTo(0);
    ASSERT_EQ(IconsUnderHolder(), 3);
    EXPECT_EQ(Bar().Balance(), 250) << "credited as the wheel stopped";
    Message().Back();
    // Both waits and landings are measured from this moment. RunUntil works out what is left each
    // time, so rounding to whole frames does not add up over the checks.
    const double closed = engine.time();
    EXPECT_FALSE(Shown(uifaceName::ItemMessage));
    RunUntil(closed, 0.98);
    EXPECT_EQ(IconsUnderHolder(), 3) << "none has landed yet";
    RunUntil(closed, 1.2);  // the first has landed
    EXPECT_EQ(IconsUnderHolder(), 2);
    // Two more landings 0.3 seconds apart fit between the check at 1.2 and this one, so the holder
    // is empty.
    RunUntil(closed, 1.8);
    EXPECT_EQ(IconsUnderHolder(), 0);
    EXPECT_EQ(Bar().Balance(), 250);
    EXPECT_EQ(PlayerPrefs::GetString("SaveMoney"), "250");
    EXPECT_EQ(Bar().Power(), 5);
    EXPECT_FALSE(Wheel().Busy());
}

TEST_F(TurntableTest, ThePowerStarsOnlyFlyTheUnitsCreditedAsTheWheelStopped) {
    SpinTo(5);
    EXPECT_EQ(Bar().Power(), 7);
    Message().Back();
    const double closed = engine.time();
    // Both stars are under way; the first has landed by 1.05 seconds and the second by 1.38.
    RunUntil(closed, 1.05);
    EXPECT_EQ(IconsUnderHolder(), 1);
    RunUntil(closed, 1.38);
    EXPECT_EQ(Bar().Power(), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("SavePhysical"), 7);
    EXPECT_EQ(Bar().Balance(), 100);
    EXPECT_EQ(IconsUnderHolder(), 0);
}

TEST_F(TurntableTest, ClosingAHintPrizeMovesNothingAndCreditsNothingMore) {
    SpinTo(3);
    Message().Back();
    // Longer than a flight of three icons takes, so a late credit would have shown by now.
    engine.RunSeconds(2);
    EXPECT_EQ(Game().radar, 3);
    EXPECT_EQ(Bar().Balance(), 100);
    EXPECT_EQ(Bar().Power(), 5);
}

TEST_F(TurntableTest, ThePrizeIconsLandOnTheBarsCoinAndPowerIcons) {
    engine::GameObject& holder = Wheel().singTra->gameObject();
    const struct {
        engine::Vector2 target;
        const char* barIcon;
    } cases[] = {{TurntableUI::kCoinTarget, "mon/coin"}, {TurntableUI::kPowerTarget, "phy/lightning"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barIcon);
        // Made under the same holder as the prize icons, so the target means the same place for it
        // as for them. The coin template serves for both targets, as just the centre matters here.
        engine::GameObject* icon = engine::GameObject::Instantiate(Wheel().money, &holder);
        engine::ui::RectTransform::Of(*icon).SetAnchoredPosition(c.target);
        const engine::Vector2 landed = ScreenCentre(*icon);
        // The bar is another panel with its own layout, so the two can be compared only in screen
        // coordinates.
        const engine::Vector2 bar = ScreenCentre(In(uifaceName::Start, c.barIcon));
        EXPECT_NEAR(landed.x, bar.x, 1.0f);
        EXPECT_NEAR(landed.y, bar.y, 1.0f);
        engine::GameObject::Destroy(icon);
    }
}

TEST_F(TurntableTest, ClosingTheSignInsPrizeMessageStartsNoFlight) {
    SpinTo(0);  // three coin icons wait on the wheel
    // Closed through the manager and not through Back, which would have started the flight and
    // used up the icons this test needs.
    Manager::UIManager::Instance().CloseUI(uifaceName::ItemMessage);
    Game().SetIsTurn(false);  // as when the wheel has been left
    Manager::UIManager::Instance().ShowUI(uifaceName::RewardPanel);
    Signs().SignIn();
    ASSERT_TRUE(Shown(uifaceName::ItemMessage));
    Message().Back();
    EXPECT_FALSE(Wheel().Busy());
    engine.RunSeconds(2);
    EXPECT_EQ(Bar().Balance(), 300) << "the wheel's 150 when it stopped, the sign-in's 50, nothing more";
    // The icons are still there, so the sign-in's message had something it could have sent off and
    // did not.
    EXPECT_EQ(IconsUnderHolder(), 3);
}

// [SECTION] The spin

TEST_F(TurntableTest, EachSectorIsChosenWithTheSameChance) {
    // With no duration the spin ends inside the call, so 1200 draws need no frames at all.
    Wheel().spinDuration = 0;  // each spin stops at once
    std::array<int, kSectors> hits{};
    constexpr int kDraws = 1200;
    for (int i = 0; i < kDraws; ++i) {
        Wheel().ADvertising(true, "");
        // Checked before the index is used, since a value such as the idle -1 would count outside
        // the array.
        ASSERT_GE(Wheel().selectedPrizeIndex, 0);
        ASSERT_LT(Wheel().selectedPrizeIndex, kSectors);
        ++hits[Wheel().selectedPrizeIndex];
        ASSERT_FALSE(Wheel().isSpinning);
    }
    // 200 expected each; the bounds are more than five standard deviations (12.9) away.
    for (int sector = 0; sector < kSectors; ++sector) {
        EXPECT_GT(hits[sector], 130) << "sector " << sector;
        EXPECT_LT(hits[sector], 270) << "sector " << sector;
    }
}

TEST_F(TurntableTest, TheSpinSlowsDownAndStopsAtTheSectorsAngle) {
    // Each spin starts from the angle the last one left, so the order also shows that the target
    // does not depend on the starting angle.
    for (int sector : {4, 0, 5}) {
        SCOPED_TRACE("sector " + std::to_string(sector));
        Wheel().SpinWheel(sector);  // turns the first step at once
        ASSERT_TRUE(Wheel().isSpinning);
        std::vector<float> steps;
        float last = Wheel().currentAngle;
        while (Wheel().isSpinning) {
            engine.Step();
            // When the wheel stops, currentAngle is set to the target. The difference on that
            // frame would be a jump and not a turn, so it is left out.
            if (!Wheel().isSpinning) break;
            // The angle falls as the wheel turns, so last minus current is a positive step.
            steps.push_back(last - Wheel().currentAngle);
            last = Wheel().currentAngle;
        }
        ASSERT_GT(steps.size(), 200u);
        // No step may be longer than the one before it; the small allowance covers float rounding
        // on angles in the thousands.
        for (size_t i = 1; i < steps.size(); ++i) ASSERT_LE(steps[i], steps[i - 1] + 1e-3f) << "step " << i;
        // 1000 degrees a second at 60 frames a second is about 16.7 degrees a frame, slowing to
        // 300 a second, or 5 a frame.
        EXPECT_NEAR(steps.front(), 1000.0f / 60, 0.5f);
        EXPECT_NEAR(steps.back(), 300.0f / 60, 0.5f);
        EXPECT_GT(engine::Time::time() - Wheel().spinStartTime, 3.5f);
        EXPECT_LT(engine::Time::time() - Wheel().spinStartTime, 3.55f);

        // Five full turns plus the sector's own share. Sector 4 gives 120 + 1800 = 1920, which is
        // 120 degrees past whole turns, the same direction as the -240 expected below.
        const float target = 60.0f * static_cast<float>(kSectors - sector) + 1800;
        EXPECT_FLOAT_EQ(Wheel().targetAngle, target);
        EXPECT_FLOAT_EQ(Wheel().currentAngle, target) << "the next spin starts here";
        EXPECT_TRUE(SameDirection(WheelAngle(), -60.0f * static_cast<float>(sector)));
        EXPECT_EQ(MessageText(), "+" + std::to_string(Wheel().Id[sector]));
        Message().Back();
        // Lets the icons land, so that the wheel is no longer busy when the next spin starts.
        engine.RunSeconds(2);
    }
}

TEST_F(TurntableTest, AtRestTheWheelShowsTheChosenSectorUnderThePointer) {
    engine::GameObject& face = Wheel().wheelTransform->gameObject();
    const engine::Vector2 centre = ScreenCentre(face);
    const engine::Vector2 pointer = ScreenCentre(In(kPanel, "main/wheel/pointer"));
    // Also settles that y grows upwards on the screen, which the comparison inside the loop relies
    // on.
    ASSERT_GT(pointer.y, centre.y);
    for (int sector = 0; sector < kSectors; ++sector) {
        SCOPED_TRACE("sector " + std::to_string(sector));
        // Sets the resting angle by hand, the same one that the spin test expects the wheel to
        // stop at, so no spin is needed.
        Wheel().wheelTransform->SetLocalEulerAngles({0, 0, -60.0f * static_cast<float>(sector)});
        engine::GameObject* content = face.FindChild("sector" + std::to_string(sector));
        ASSERT_NE(content, nullptr);
        const engine::Vector2 at = ScreenCentre(*content);
        EXPECT_NEAR(at.x, centre.x, 1.0f) << "straight under the pointer";
        // The sector opposite the pointer lies on the same vertical line, so x alone would not
        // tell them apart.
        EXPECT_GT(at.y, centre.y);
        // The code is both the amount on the label and the key to the picture, so label, picture
        // and prize must agree on it.
        const int code = Wheel().Id[sector];
        EXPECT_EQ(content->FindChild("amount")->GetComponent<engine::ui::Text>()->text(), "+" + std::to_string(code));
        auto picture = engine::Resources::LoadPicture(TurntableUI::PictureOf(code));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(content->FindChild("picture")->GetComponent<engine::ui::Image>()->picture().get(), &picture->image);
    }
}

// [SECTION] Videos and presses during a spin

TEST_F(TurntableTest, TheSpinButtonAsksForAVideoAndTheWatchedVideoSpinsTheWheel) {
    PressAndSettle(kPanel, "main/spin");
    EXPECT_TRUE(Wheel().isSpinning || Shown(uifaceName::ItemMessage));
    engine.RunSeconds(kSpinSeconds);
    EXPECT_FALSE(Wheel().isSpinning);
    EXPECT_TRUE(Shown(uifaceName::ItemMessage));
    // The sector is random here, so the expected text is looked up from the one that was chosen.
    EXPECT_EQ(MessageText(), "+" + std::to_string(Wheel().Id[Wheel().selectedPrizeIndex]));
}

TEST_F(TurntableTest, NoSecondVideoIsAskedForWhileASpinRunsAndALateOneChangesNothing) {
    Wheel().SpinWheel(2);
    engine.RunSeconds(1);
    ASSERT_TRUE(Wheel().isSpinning);
    const float target = Wheel().targetAngle;

    EXPECT_FALSE(SpinButton().interactable());
    EXPECT_FALSE(BackButton().interactable());
    // Pressed although it is disabled, to show that the press does not reach the ad bridge.
    Press(In(kPanel, "main/spin"));
    engine.RunSeconds(kPressSettles);
    EXPECT_FALSE(ads->AdShowing());
    EXPECT_FALSE(ADControlOrbitwall::HasPendingVideoForTests());
    {
        engine::ScopedLogCapture log;
        Wheel().StartSpin();  // even when reached some other way
        EXPECT_FALSE(ADControlOrbitwall::HasPendingVideoForTests());
        EXPECT_TRUE(log->Contains("TURNTABLE: a spin is running"));
    }
    {
        // A video that was already under way when the spin started.
        engine::ScopedLogCapture log;
        Wheel().ADvertising(true, "");
        // One warning, and below the same sector and target: the late video is reported and
        // dropped without redirecting the running spin.
        EXPECT_EQ(log->Count("TURNTABLE: warning:"), 1);
    }
    EXPECT_EQ(Wheel().selectedPrizeIndex, 2);
    EXPECT_FLOAT_EQ(Wheel().targetAngle, target);

    // One second and the press have already been run, so this carries the spin past its end.
    engine.RunSeconds(kSpinSeconds - 1);
    EXPECT_FALSE(Wheel().isSpinning);
    EXPECT_EQ(MessageText(), "+50");
    EXPECT_TRUE(SpinButton().interactable());
}

TEST_F(TurntableTest, TheWheelStaysOpenUntilItsPrizeIsIn) {
    Wheel().SpinWheel(5);
    engine.RunFrames(2);
    // Called directly, since the button is disabled during a spin and a press would not test the
    // method's own refusal.
    Wheel().BackStart();
    EXPECT_TRUE(Shown(kPanel)) << "leaving now would stop the spin and lose the prize";
    EXPECT_TRUE(Game().IsTurn());
    engine.RunSeconds(kSpinSeconds);
    Message().Back();
    engine.RunFrames(2);
    // Two frames after Back the stars are still in the air, as the last one needs more than a
    // second.
    Wheel().BackStart();
    EXPECT_TRUE(Shown(kPanel)) << "nor while the stars fly";
    engine.RunSeconds(2);
    EXPECT_EQ(Bar().Power(), 7);
    EXPECT_TRUE(BackButton().interactable());

    PressAndSettle(kPanel, "main/back");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(Game().IsTurn());
    EXPECT_TRUE(Shown(uifaceName::StartmainPanel));
}

TEST_F(TurntableTest, AnUnwatchedVideoLeavesTheWheelIdle) {
    // Cleared first, so that the true expected below must have been set by the callback.
    Assets::Scripts::UIControllers::Instance().issuee1 = false;
    Wheel().ADvertising(false, "");
    EXPECT_FALSE(Wheel().isSpinning);
    EXPECT_TRUE(Assets::Scripts::UIControllers::Instance().issuee1);
    // Replaces the instant mode's usual answer, a watched video, for the next request.
    ads->QueueAnswer("skip");
    PressAndSettle(kPanel, "main/spin");
    engine.RunSeconds(1);
    EXPECT_FALSE(Wheel().isSpinning);
    // -1 is the index of a wheel that has not been spun, so no sector was even chosen.
    EXPECT_EQ(Wheel().selectedPrizeIndex, -1);
}

TEST_F(TurntableTest, OpeningTheWheelMarksItOpenAndPlaysItsMusic) {
    // SetUp has already opened the wheel, so the test just looks at what opening did.
    EXPECT_TRUE(Game().IsTurn());
    AudioManager* audio = AudioManager::Instance.Get();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->music);
    ASSERT_NE(audio->music->clip(), nullptr) << "music2 ships with the game";
    EXPECT_EQ(audio->music->clip()->name(), "music2");
}

}  // namespace
}  // namespace rewardstest
