// The start scene as the game builds it (profile bar, main menu, audio manager, ad bridge) with
// the real reward screens: the sign-in panel, the lucky wheel and the prize message. Rewarded
// videos go to the desktop ad stand-in in its instant mode (every video closes on the next
// frame, watched). The wall clock stands at Today() until a test moves it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "Content/Scenes/SceneBuilders.h"
#include "Content/Templates/RewardTemplates.h"
#include "Content/Templates/Templates.h"
#include "Desktop/AdManagerStandIn.h"
#include "Scripts/ItemObject/ItemMessage.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/SignManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/RewardPanelUI.h"
#include "Scripts/UI/TurntableUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/FreshGame.h"

namespace rewardstest {

using Manager::uifaceName;

class RewardsFixture : public ::testing::Test {
protected:
    static constexpr float kPressSettles = 0.45f;  // the press animation and its guard
    static constexpr float kSpinSeconds = 3.6f;    // a spin and its stop, with a frame to spare
    static constexpr float kOpenSeconds = 0.35f;   // a panel body's opening animation

    // 2026-03-14 09:30 +01:00, made at run time: a date built during static initialisation
    // (gametest::kTestNow) may be read before the engine's calendar constants are set up.
    static engine::DateTime Today() { return engine::DateTime(2026, 3, 14, 9, 30, 0, 0, 60); }

    void SetUp() override {
        engine::WallClock::Set(Today());
        ads = game::AdManagerStandIn::Register(game::AdMode::Instant);
        engine.AddHook(engine::FramePhase::Input, [this] { ads->Tick(engine); });  // as the run does

        game::RegisterStartTemplate();
        game::RegisterStarTemplate();
        game::RegisterStartmainPanelTemplate();
        game::RegisterRewards();

        engine.AddScene("Boot", [] {});
        engine.AddScene(game::kStartSceneName, game::BuildStartScene);
        engine.LoadSceneNow(0);
    }
    void TearDown() override { game::AdManagerStandIn::Unregister(); }

    // The start scene after its first frames: the bar is up and has shown the menu.
    void OpenMenu() {
        engine.LoadSceneNow(engine.BuildIndexOf(game::kStartSceneName));
        engine.RunFrames(2);
        ASSERT_NE(SceneInfo::StartInfo::Instance.Get(), nullptr);
    }
    // A side panel as the menu opens it: shown, with the menu hidden.
    void Open(uifaceName id) {
        Manager::UIManager::Instance().ShowUI(id);
        Manager::UIManager::Instance().CloseUI(uifaceName::StartmainPanel);
        engine.RunSeconds(kOpenSeconds);
        ASSERT_TRUE(Shown(id));
    }

    // [Lookup]
    static engine::GameObject* Panel(uifaceName id) { return Manager::UIManager::Instance().Panel(id); }
    static bool Shown(uifaceName id) { return Panel(id) && Panel(id)->activeInHierarchy(); }
    static engine::GameObject& In(uifaceName id, std::string_view path) {
        engine::GameObject* panel = Panel(id);
        EXPECT_NE(panel, nullptr) << "panel " << Manager::NameOf(id) << " was never shown";
        engine::GameObject* found = panel ? panel->FindChild(path) : nullptr;
        EXPECT_NE(found, nullptr) << Manager::NameOf(id) << "/" << path;
        return found ? *found : *panel;
    }
    static SceneInfo::StartInfo& Bar() { return *SceneInfo::StartInfo::Instance.Get(); }
    static Manager::GameManager& Game() { return Manager::GameManager::Instance(); }
    static SignManager& Signs() { return SignManager::EnsureInstance(); }  // loads the record when made
    static TurntableUI& Wheel() { return *TurntableUI::Instance.Get(); }
    static ItemMessage& Message() { return *ItemMessage::Instance.Get(); }
    static std::string MessageText() { return Message().text->text(); }
    // The message shows the picture registered under `path`.
    static bool MessageShows(const char* path) {
        auto picture = engine::Resources::LoadPicture(path);
        return picture && Message().image->picture().get() == &picture->image;
    }

    // [Presses] down and up at the object's centre, one frame each
    void Press(engine::GameObject& button) {
        const engine::Vector2 at = engine::ui::RectTransform::Of(button).ScreenRect().center();
        engine::Input::InjectMouseButton(0, true, at);
        engine.Step();
        engine::Input::InjectMouseButton(0, false, at);
        engine.Step();
    }
    void PressAndSettle(uifaceName id, std::string_view path) {
        Press(In(id, path));
        engine.RunSeconds(kPressSettles);
    }

    // Runs frames until `seconds` have passed since the game time `since`.
    void RunUntil(double since, double seconds) {
        engine.RunSeconds(static_cast<float>(since + seconds - engine.time()));
    }

    gametest::FreshGame fresh;
    engine::Engine engine;
    std::shared_ptr<game::AdManagerStandIn> ads;
};

}  // namespace rewardstest
