#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ADControlOrbitwall.h"
#include "Content/UiKit.h"
#include "Desktop/AdManagerStandIn.h"
#include "Desktop/AdOverlayPresenter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/FreshGame.h"

using game::AdManagerStandIn;
using game::AdOverlayPresenter;

namespace {

// The stand-in ad manager with the overlay as its presenter, reached through the game's bridge.
class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        standIn = AdManagerStandIn::Register();
        standIn->SetPresenter(presenter);
        engine.AddHook(engine::FramePhase::Input, [this] { standIn->Tick(engine); });
        engine::GameObject::Create("ADControl").AddComponent<ADControlOrbitwall>();
        engine.Step();
    }
    void TearDown() override { AdManagerStandIn::Unregister(); }

    void RequestVideo() {
        // The flag is written as a digit, so a watched video reads "1:ADPhy". A refusal would be
        // recorded too, as "0:" and the tag; an empty paid therefore means that the callback was
        // not called at all.
        ADControlOrbitwall::ShowRewardedVideo([this](bool ok, std::string tag) { paid.push_back(std::to_string(ok) + ":" + tag); },
                                              nullptr, "ADPhy");
    }
    engine::GameObject* Overlay() { return engine::GameObject::Find(AdOverlayPresenter::kOverlayName); }
    std::string Countdown() {
        return Overlay()->FindChild("top/countdown")->GetComponent<engine::ui::Text>()->text();
    }
    // Down and up get a frame each, so that the engine sees a press and then a release instead of
    // both at once.
    void Tap(engine::Vector2 at) {
        engine::Input::InjectMouseButton(0, true, at);
        engine.Step();
        engine::Input::InjectMouseButton(0, false, at);
        engine.Step();
    }
    // Needs an overlay on screen: Overlay() is dereferenced without a check.
    void PressClose() {
        Tap(engine::ui::RectTransform::Of(*Overlay()->FindChild("close")).ScreenRect().center());
    }

    gametest::FreshGame fresh;
    engine::Engine engine;
    std::shared_ptr<AdManagerStandIn> standIn;
    std::shared_ptr<AdOverlayPresenter> presenter = std::make_shared<AdOverlayPresenter>();
    std::vector<std::string> paid;
};

TEST_F(AdOverlayTest, ARewardedVideoTakesTheScreenAndFocusForFiveSecondsThenClosesWatched) {
    RequestVideo();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Countdown(), "5 秒后获得奖励");
    engine.Step();
    EXPECT_FALSE(engine.focused());

    // With 2.1 of the 5 seconds gone 2.9 are left, and the countdown rounds that up to 3. The next
    // run ends at about 4.8 s, just short of the end, and the last one at about 5.1 s, just past
    // it.
    engine.RunSeconds(2.1f);
    EXPECT_EQ(Countdown(), "3 秒后获得奖励");
    engine.RunSeconds(2.7f);
    EXPECT_NE(Overlay(), nullptr);
    EXPECT_FALSE(engine.focused());
    EXPECT_TRUE(paid.empty());

    engine.RunSeconds(0.3f);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(engine.focused());
    EXPECT_EQ(paid, std::vector<std::string>{"1:ADPhy"});
    // Longer than a whole video, so a second payment for the same request would show up here.
    engine.RunSeconds(6);
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(AdOverlayTest, ClosingTheVideoBeforeTheCountdownEndsPaysNothing) {
    RequestVideo();
    engine.RunSeconds(2);
    PressClose();
    engine.Step();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(engine.focused());
    EXPECT_FALSE(standIn->LastVideoWatched());
    // Carries the clock to about 8 s, well past the moment at which the video would have paid had
    // it not been closed.
    engine.RunSeconds(6);
    EXPECT_TRUE(paid.empty());
}

// The ad covers everything: the game's own buttons below it, even on the loading panel's layer,
// take no press while it shows.
TEST_F(AdOverlayTest, TheOverlayTakesEveryPressMeantForTheGameBelow) {
    engine::GameObject& screen = engine::GameObject::Create("LoadPanel");
    game::UiKit::MakePanelRoot(screen, game::UiKit::kSortLoading, game::UiKit::Backdrop::None);
    engine::ui::Button& below = game::UiKit::MakeButton(screen, "below", "下面", {0, -700});
    int clicks = 0;
    below.onClick.AddListener([&] { ++clicks; });
    // Measured once, before the ad exists, so that both taps hit the very same point.
    const engine::Vector2 at = engine::ui::RectTransform::Of(below.gameObject()).ScreenRect().center();

    RequestVideo();
    engine.Step();
    Tap(at);
    EXPECT_EQ(clicks, 0);
    PressClose();
    engine.RunFrames(2);
    // The same tap now counts, which proves that the point was right and that only the overlay
    // kept the first one from the button.
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdOverlayTest, AnInterstitialStaysUntilItsCloseButtonIsPressed) {
    EXPECT_TRUE(ADControlOrbitwall::theNext());
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->FindChild("progress"), nullptr) << "no countdown";
    // Twice the length of a rewarded video, so a close by timer would be noticed.
    engine.RunSeconds(10);
    EXPECT_NE(Overlay(), nullptr);
    EXPECT_FALSE(engine.focused());
    PressClose();
    engine.Step();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(engine.focused());
}

// Anything else that ends the overlay (a test, the end of the run) ends the video unwatched
// instead of leaving the game without focus.
TEST_F(AdOverlayTest, AnOverlayRemovedByOthersCountsAsClosedEarly) {
    RequestVideo();
    engine.RunSeconds(1);
    engine::GameObject::Destroy(Overlay());
    engine.RunFrames(2);
    EXPECT_TRUE(engine.focused());
    EXPECT_FALSE(standIn->AdShowing());
    EXPECT_TRUE(paid.empty());
}

}  // namespace
