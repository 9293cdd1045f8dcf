#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ResultsFixture.h"
#include "engine/ui/Image.h"

namespace resultstest {
namespace {

using WheelSpinTest = ResultsFixture;

// The row of the band table that pays at a turned angle: the first that holds it.
int RowAt(float turned) {
    for (std::size_t i = 0; i < WheelSpin::kBands.size(); ++i)
        if (turned >= WheelSpin::kBands[i].low && turned <= WheelSpin::kBands[i].high) return static_cast<int>(i);
    return -1;
}

// [SECTION] The band table

TEST(WheelBandTableTest, EveryRowCanBeReachedFromTheAnglesTheEngineReports) {
    std::set<int> reached;
    for (int tenth = 0; tenth < 3600; ++tenth) {
        const float turned = WheelSpin::TurnedAngle(static_cast<float>(tenth) / 10);
        EXPECT_GT(turned, WheelSpin::kFoldAbove - 360);
        EXPECT_LE(turned, WheelSpin::kFoldAbove);
        reached.insert(RowAt(turned));
    }
    EXPECT_EQ(reached, (std::set<int>{0, 1, 2, 3, 4, 5, 6})) << "-1 would be an angle in no row";
}

TEST(WheelBandTableTest, TheWheelsAngleGivesTheMultiplierOfItsBand) {
    const struct {
        float reported;  // the engine's angle, 0 ... 360
        int multiplier;
    } cases[] = {
        {0, 2},   {30, 2},  {330, 2}, {329.9f, 1}, {300, 1}, {270, 1}, {269.9f, 4}, {240, 4},
        {210, 4}, {209.9f, 1}, {150, 1}, {149.9f, 3}, {120, 3}, {90, 3}, {89.9f, 1}, {60, 1}, {40, 1},
        {39.9f, 2}, {35, 2}, {30.1f, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WheelSpin::MultiplierAt(WheelSpin::TurnedAngle(c.reported)), c.multiplier) << c.reported;
}

// [SECTION] The artwork

// The pointer's view: the colour of the wheel's picture just under the pointer, read through the
// wheel's placement on screen as it stands turned.
engine::Color ColourUnderPointer(WheelSpin& wheel) {
    auto& rect = engine::ui::RectTransform::Of(wheel.gameObject());
    const auto corners = rect.ScreenCorners();  // lower-left, upper-left, upper-right, lower-right
    const engine::Vector2 centre = rect.ScreenPosition();
    const engine::Vector2 across = corners[3] - corners[0], up = corners[1] - corners[0];
    // Straight up from the centre, at 70 % of the radius: wholly inside the bands.
    const engine::Vector2 probe = centre + engine::Vector2{0, across.Length() * 0.5f * 0.7f};
    // Solve probe = lower-left + u * across + v * up for the picture's own coordinates.
    const engine::Vector2 d = probe - corners[0];
    const float det = across.x * up.y - across.y * up.x;
    const float u = (d.x * up.y - d.y * up.x) / det;
    const float v = (across.x * d.y - across.y * d.x) / det;
    const auto& picture = *wheel.GetComponent<engine::ui::Image>()->picture();
    const int px = static_cast<int>(u * static_cast<float>(picture.width));
    const int py = static_cast<int>((1 - v) * static_cast<float>(picture.height));
    return picture.GetPixel(px, py);
}

bool Near(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

TEST_F(WheelSpinTest, TheBandUnderThePointerIsTheOneThatPays) {
    StartGame();
    EndLevel(30, 1, 1);
    Win();
    engine.Step();
    WheelSpin& wheel = Wheel();
    std::set<int> seen;
    for (int reported = 0; reported < 360; reported += 5) {
        // Away from the band edges, where the picture blends two bands.
        const float turned = WheelSpin::TurnedAngle(static_cast<float>(reported) + 2.5f);
        wheel.transform().SetLocalEulerAngles({0, 0, static_cast<float>(reported) + 2.5f});
        const int paid = wheel.GetRewardMultiplier();
        seen.insert(paid);
        EXPECT_TRUE(Near(ColourUnderPointer(wheel), game::WheelBandColor(paid)))
            << "turned " << turned << " pays x" << paid;
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(WheelSpinTest, EveryBandIsLabelledWithTheMultiplierItPays) {
    StartGame();
    EndLevel(30, 1, 1);
    Win();
    WheelSpin& wheel = Wheel();
    wheel.isSpinning = false;
    wheel.CancelInvoke();
    wheel.transform().SetLocalEulerAngles({0, 0, 0});
    int labels = 0;
    std::set<int> labelled;
    for (int i = 0; i < wheel.gameObject().childCount(); ++i) {
        engine::GameObject& child = *wheel.gameObject().GetChild(i);
        auto* text = child.GetComponent<engine::ui::Text>();
        if (!text) continue;
        ++labels;
        const engine::Vector2 at = engine::ui::RectTransform::Of(child).anchoredPosition();
        const float pictureDegrees = std::atan2(at.y, at.x) * engine::kRad2Deg;
        const int pays = WheelSpin::MultiplierAt(WheelSpin::TurnedAngle(90 - pictureDegrees));
        EXPECT_EQ(text->text(), "×" + std::to_string(pays)) << child.name();
        labelled.insert(pays);
    }
    EXPECT_EQ(labels, 6) << "×2 wraps across the fold into one band";
    EXPECT_EQ(labelled, (std::set<int>{1, 2, 3, 4}));
}

// [SECTION] The offer and the payout

TEST_F(WheelSpinTest, WithoutStarsTheOfferIsARandomBaseTimesTheBand) {
    StartGame();
    EndLevel(0.5f, 1, 2);  // no star
    Win();
    engine.RunSeconds(1.05f);
    WheelSpin& wheel = Wheel();
    ASSERT_TRUE(wheel.isSpinning);
    EXPECT_GE(wheel.totalmoney, 100);
    EXPECT_LE(wheel.totalmoney, 199);
    EXPECT_EQ(Text(wheel.moneyText), "+" + std::to_string(wheel.tmprewardMultiplier * wheel.totalmoney));

    // Within a band the text is left alone.
    wheel.moneyText->SetText("unchanged");
    wheel.transform().SetLocalEulerAngles({0, 0, 10});
    wheel.tmprewardMultiplier = wheel.GetRewardMultiplier();
    engine.Step();
    EXPECT_EQ(Text(wheel.moneyText), "unchanged");
}

TEST_F(WheelSpinTest, AShowingPaysOnceHoweverManyVideosFollowAndMovesOnOnce) {
    StartGame({.money = "1000"});
    EndLevel(0.5f, 1, 2);
    Win();
    engine.RunSeconds(1.1f);
    WheelSpin& wheel = Wheel();
    Press(wheel.stopButton);  // watched on the next frame
    ASSERT_TRUE(wheel.PaidThisShowing());
    EXPECT_FALSE(wheel.isSpinning);
    const int paid = wheel.totalmoney * wheel.tmprewardMultiplier;
    EXPECT_GE(paid, 100);
    EXPECT_EQ(Bar().Balance(), 1000 + paid);
    EXPECT_FALSE(wheel.stopButton->interactable());

    wheel.StopSpin();  // pressed again before the wheel moves on
    engine.Step();
    wheel.getReward();  // or a late delivery of an earlier request
    engine.RunSeconds(2);
    EXPECT_EQ(Bar().Balance(), 1000 + paid);
    EXPECT_EQ(Stored(), std::to_string(1000 + paid));
    EXPECT_EQ(Text(Bar().money), Stored());
    EXPECT_EQ(log->Count("ShowAds onNextLvel"), 1);
    EXPECT_TRUE(Shown(uifaceName::LoadPanel));
    EXPECT_FALSE(Shown(uifaceName::VictoryPanel));
}

TEST_F(WheelSpinTest, APayoutOnAFirstRunBuildsOnTheBalanceTheBarShows) {
    StartGame();  // no stored balance: the bar shows its starting 100
    EndLevel(0.5f, 1, 2);
    Win();
    engine.RunSeconds(1.1f);
    WheelSpin& wheel = Wheel();
    Press(wheel.stopButton);
    const int paid = wheel.totalmoney * wheel.tmprewardMultiplier;
    engine.RunSeconds(kCountSeconds);
    EXPECT_EQ(Stored(), std::to_string(100 + paid));
    EXPECT_EQ(Text(Bar().money), Stored());
}

TEST_F(WheelSpinTest, APayoutPastTheCeilingStopsAtIt) {
    StartGame({.money = "9990"});
    EndLevel(0.5f, 1, 2);
    Win();
    engine.RunSeconds(1.1f);
    Press(Wheel().stopButton);
    engine.RunSeconds(kCountSeconds);
    EXPECT_EQ(Stored(), "10000");
    EXPECT_EQ(Text(Bar().money), "10000");
}

TEST_F(WheelSpinTest, WithoutAReadyVideoTheStopButtonPaysNothingAndTheWheelTurnsOn) {
    StartGame({.money = "1000"});
    ads->SetMode(game::AdMode::Unavailable);
    EndLevel(0.5f, 1, 2);
    Win();
    engine.RunSeconds(1.1f);
    WheelSpin& wheel = Wheel();
    Press(wheel.stopButton);
    const float before = wheel.transform().localEulerAngles().z;
    engine.Step();
    EXPECT_TRUE(wheel.isSpinning);
    EXPECT_NE(wheel.transform().localEulerAngles().z, before);
    engine.RunSeconds(2);
    EXPECT_EQ(Bar().Balance(), 1000);
    EXPECT_TRUE(Shown(uifaceName::VictoryPanel));
}

// The simulated video lasts five seconds, in which a wheel left turning passes several bands.
// The press takes the offer on show: a watched video pays it, an unwatched one lets the wheel
// turn on and pays nothing.
struct VideoCase {
    const char* what;
    bool paid;
};
void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.what; }

class WheelVideoTest : public ResultsFixture, public testing::WithParamInterface<VideoCase> {};

TEST_P(WheelVideoTest, ThePressFixesTheOfferThatItsVideoPays) {
    const VideoCase c = GetParam();
    StartGame({.money = "1000"});
    ads->SetMode(game::AdMode::Simulated);  // watched after five seconds unless told otherwise
    if (!c.paid) ads->QueueAnswer("skip");
    EndLevel(0.5f, 1, 2);
    Win();
    engine.RunSeconds(3);  // the wheel turns; the panel's coins have landed
    WheelSpin& wheel = Wheel();
    wheel.transform().SetLocalEulerAngles({0, 0, 0});  // the middle of the x2 band
    engine.Step();
    const std::string offer = Text(wheel.moneyText);
    ASSERT_EQ(offer, "+" + std::to_string(2 * wheel.totalmoney));
    const int before = Bar().Balance();

    Press(wheel.stopButton);
    if (c.paid) {
        ASSERT_TRUE(ads->AdShowing());
        engine.RunSeconds(3);
        EXPECT_EQ(Text(wheel.moneyText), offer) << "the offer stands while the video plays";
    }
    engine.RunSeconds(3);  // the video has closed
    ASSERT_FALSE(ads->AdShowing());
    EXPECT_EQ(Bar().Balance(), before + (c.paid ? 2 * wheel.totalmoney : 0));
    EXPECT_EQ(wheel.isSpinning, !c.paid);
    EXPECT_EQ(wheel.PaidThisShowing(), c.paid);
}

INSTANTIATE_TEST_SUITE_P(Videos, WheelVideoTest, testing::Values(VideoCase{"watched", true}, VideoCase{"skipped", false}));

TEST_F(WheelSpinTest, LeavingByTheNextLevelButtonBeforeAStopPaysNothingFromTheWheel) {
    StartGame({.money = "1000"});
    EndLevel(0.5f, 1, 2);
    VictoryPanelUI& panel = Win();
    engine.RunSeconds(1.1f);
    Press(panel.nextLevel);
    ASSERT_FALSE(Shown(uifaceName::VictoryPanel));
    Wheel().getReward();  // a video delivered after the panel closed
    engine.RunSeconds(2);
    EXPECT_EQ(Bar().Balance(), 1000);
    EXPECT_EQ(log->Count("ShowAds onNextLvel"), 1);
}

}  // namespace
}  // namespace resultstest
