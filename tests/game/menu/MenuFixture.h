// The start scene as the game builds it, with the profile bar, the main menu and the panels of
// the menu and settings, around stand-ins for what other screens own: the side panels of the
// menu are empty templates, the shop scene is empty and the level scene holds a bare level
// controller. Rewarded videos go to the desktop ad stand-in, timed by frames (five seconds,
// then watched) unless a test queues another answer. Buttons are pressed through the event
// system, as a player would.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Content/Scenes/SceneBuilders.h"
#include "Content/Templates/Templates.h"
#include "Desktop/AdManagerStandIn.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UIControllers.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/audio/AudioTestSignals.h"
#include "tests/game/FreshGame.h"

namespace menutest {

using Manager::uifaceName;

// A settings-store file of this test process in the temporary folder, removed with the files
// the store keeps beside it.
class TempStoreFile {
public:
    explicit TempStoreFile(const std::string& stem)
        : path_(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + ".sqlite")) {
        Remove();
    }
    ~TempStoreFile() { Remove(); }
    const std::filesystem::path& path() const { return path_; }

private:
    void Remove() {
        for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
            std::error_code ignored;
            std::filesystem::remove(path_.string() + suffix, ignored);
        }
    }
    std::filesystem::path path_;
};

class MenuFixture : public ::testing::Test {
protected:
    static constexpr float kPressSettles = 0.45f;  // the press animation and its guard

    void SetUp() override {
        ads = game::AdManagerStandIn::Register();
        engine.AddHook(engine::FramePhase::Input, [this] { ads->Tick(engine); });  // as the run does

        game::RegisterStartTemplate();
        game::RegisterStarTemplate();
        game::RegisterLoadPanelTemplate();
        game::RegisterStartmainPanelTemplate();
        game::RegisterMessagePanelTemplate();
        game::RegisterMessageTemplate();
        for (uifaceName stub : {uifaceName::RewardPanel, uifaceName::TurntablePanel, uifaceName::VictoryPanel,
                                uifaceName::FailPanel})
            engine::Resources::RegisterTemplate(Manager::TemplatePathOf(stub), [](engine::GameObject&) {});
        for (const char* clip : {"music1", "music3"})
            engine::Resources::RegisterAudioClip(std::string("AudioSource/Music/") + clip, audiotest::Sine(clip, 220, 0.5));
        engine::Resources::RegisterAudioClip("AudioSource/Sound/button(1)", audiotest::Sine("button(1)", 880, 0.05));

        engine.AddScene("Boot", [] {});
        engine.AddScene(game::kStartSceneName, game::BuildStartScene);
        engine.AddScene(game::kWeaponSceneName, [] { engine::GameObject::Create("Shop"); });
        engine.AddScene(game::kGameSceneName, [] {
            auto& level = engine::GameObject::Create("GameMainUI").AddComponent<UI::GameMainUI>();
            level.isVictory = false;  // the bare level has no targets; it must not win at once
        });
        engine.LoadSceneNow(0);
    }
    void TearDown() override { game::AdManagerStandIn::Unregister(); }

    // The start scene after its first frames: the profile bar is up and has shown the menu.
    void OpenMenu() {
        engine.LoadSceneNow(engine.BuildIndexOf(game::kStartSceneName));
        engine.RunFrames(2);
        ASSERT_NE(Manager::UIManager::Instance().Panel(uifaceName::StartmainPanel), nullptr);
    }
    // The bare level, entered from the menu as the loading panel would.
    void EnterLevel() {
        Manager::UIManager::Instance().CloseUI(uifaceName::StartmainPanel);
        engine.LoadScene(engine.BuildIndexOf(game::kGameSceneName));
        engine.RunFrames(2);
        ASSERT_TRUE(UI::GameMainUI::Instance);
    }

    // [Lookup]
    static engine::GameObject* Panel(uifaceName id) { return Manager::UIManager::Instance().Panel(id); }
    static bool Shown(uifaceName id) { return Panel(id) && Panel(id)->activeInHierarchy(); }
    // An object of a panel by its path below the panel, shown or not.
    static engine::GameObject& In(uifaceName id, std::string_view path) {
        engine::GameObject* panel = Panel(id);
        EXPECT_NE(panel, nullptr) << "panel " << Manager::NameOf(id) << " was never shown";
        engine::GameObject* found = panel ? panel->FindChild(path) : nullptr;
        EXPECT_NE(found, nullptr) << Manager::NameOf(id) << "/" << path;
        return found ? *found : engine::GameObject::Create("missing");  // the test has failed already
    }
    template <class T>
    static T& Of(uifaceName id) {
        T* component = Panel(id)->GetComponent<T>();
        EXPECT_NE(component, nullptr);
        return *component;
    }
    static SceneInfo::StartInfo& Bar() { return *SceneInfo::StartInfo::Instance.Get(); }
    static AudioManager& Audio() { return *AudioManager::Instance.Get(); }
    static bool Active(uifaceName id, std::string_view path) { return In(id, path).activeSelf(); }
    static std::string TextOf(uifaceName id, std::string_view path) {
        auto* text = In(id, path).GetComponent<engine::ui::Text>();
        return text ? text->text() : "<no text>";
    }

    // [Presses] down and up at the object's centre, one frame each
    void Press(engine::GameObject& button) {
        const engine::Vector2 at = engine::ui::RectTransform::Of(button).ScreenRect().center();
        engine::Input::InjectMouseButton(0, true, at);
        engine.Step();
        engine::Input::InjectMouseButton(0, false, at);
        engine.Step();
    }
    void Press(uifaceName id, std::string_view path) { Press(In(id, path)); }
    // A press through the press animation, run until its action is done and the guard is open.
    void PressAndSettle(uifaceName id, std::string_view path) {
        Press(id, path);
        engine.RunSeconds(kPressSettles);
    }
    // The settings button of the profile bar.
    void OpenSettings() { PressAndSettle(uifaceName::Start, "set"); }

    // What a channel played last, cleared for the next question.
    static std::string TakeClip(const engine::Handle<engine::AudioSource>& channel) {
        if (!channel || !channel->clip()) return {};
        std::string name = channel->clip()->name();
        channel->SetClip(nullptr);
        return name;
    }

    gametest::FreshGame fresh;
    engine::Engine engine;
    std::shared_ptr<game::AdManagerStandIn> ads;
};

}  // namespace menutest
