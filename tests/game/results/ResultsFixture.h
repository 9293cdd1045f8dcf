// The end of a level as the game reaches it: the profile bar, a bare level controller in
// "GameScene", the real victory and failure panels, the loading panel and the out-of-power
// message, and the desktop ad stand-in answering at once (every video watched on the next
// frame) unless a test says otherwise. Analytics events go to the debug log.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ADControlOrbitwall.h"
#include "Content/Templates/ResultTemplates.h"
#include "Content/Templates/Templates.h"
#include "Desktop/AdManagerStandIn.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/Props/WheelSpin.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/FailUI.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/VictoryPanelUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/audio/AudioTestSignals.h"
#include "tests/game/FreshGame.h"

namespace resultstest {

using Manager::uifaceName;
using SceneInfo::StartInfo;
using UI::FailUI;
using UI::GameMainUI;
using UI::VictoryPanelUI;

// The moments of one showing with the template's three boxes: the stars are judged from
// kStarsJudged on, 0.5 s apart, and each coin lands a second after its star.
inline constexpr float kStarsJudged = 3 * 0.15f;
inline constexpr float kLastCoinLands = kStarsJudged + 1.0f + 1.0f;
inline constexpr float kCountSeconds = 2;  // the bar's count-up
inline constexpr float kPressSettles = 0.45f;  // a button's swell and settle

struct GameStart {
    int levels = 3;          // entries of the level catalogue
    int savepro = 1;         // the level being played
    int power = 5;           // stored before the bar starts
    const char* money = "";  // stored balance before the bar starts; empty: none stored
};

class ResultsFixture : public ::testing::Test {
protected:
    gametest::FreshGame fresh;
    engine::Engine engine;
    engine::ScopedLogCapture log;
    std::shared_ptr<game::AdManagerStandIn> ads;

    void TearDown() override { game::AdManagerStandIn::Unregister(); }

    // The bar from the start scene, then the level scene with its controller.
    void StartGame(GameStart setup = {}) {
        std::string levels;
        for (int i = 1; i <= setup.levels; ++i)
            levels += (i > 1 ? ", " : "") + ("\"" + std::to_string(i) + "\": {\"Name\": \"L" + std::to_string(i) +
                                             "\", \"Count\": 1}");
        Manager::DataManager::Instance().LoadCatalogues(R"({"01": {"ID": "01", "Name": "M24", "Money": "0", "Status": 2}})",
                                                        "{" + levels + "}");
        Manager::GameManager::Instance().SetSavePro(setup.savepro);
        engine::PlayerPrefs::SetInt("SavePhysical", setup.power);
        if (*setup.money) engine::PlayerPrefs::SetString("SaveMoney", setup.money);

        game::RegisterStartTemplate();
        game::RegisterStarTemplate();
        game::RegisterLoadPanelTemplate();
        game::RegisterMessageTemplate();
        game::RegisterResultTemplates();
        for (const char* clip : {"levelsuccess", "fail", "button(1)"})
            engine::Resources::RegisterAudioClip(std::string("AudioSource/Sound/") + clip, audiotest::Sine(clip, 440, 0.1));
        engine::Resources::RegisterAudioClip("AudioSource/Music/music3", audiotest::Sine("music3", 220, 30));

        ads = game::AdManagerStandIn::Register(game::AdMode::Instant);
        engine.AddHook(engine::FramePhase::Input, [this] { ads->Tick(engine); });

        engine.AddScene("Boot", [] {});
        engine.AddScene("StartScene", [] {});
        engine.AddScene("GameScene", [] {
            // A level whose targets the test takes down itself: no counter icons, no victory
            // of its own.
            engine::GameObject::Create("GameMainUI").AddComponent<GameMainUI>().isVictory = false;
        });
        engine.LoadSceneNow(engine.BuildIndexOf("StartScene"));
        engine::GameObject::Create("ADControl").AddComponent<ADControlOrbitwall>();
        MakeAudioManager();
        Manager::UIManager::Instance().ShowUI(uifaceName::Start);
        engine.Step();
        engine.LoadSceneNow(engine.BuildIndexOf("GameScene"));
        engine.Step();
    }

    // The level ends with `secondsUsed` of its granted time gone and `hits` of `shots` on target.
    void EndLevel(float secondsUsed, float hits, float shots) {
        GameMainUI& level = Level();
        level.timeRemaining = level.coiledHit - secondsUsed;
        level.count = hits;
        level.numcount = shots;
    }
    VictoryPanelUI& Win() {
        Manager::GameManager::Instance().GameVictory();
        return Victory();
    }
    FailUI& Lose() {
        Level().timeRemaining = 0;
        engine.Step();  // the countdown ends and the level shows the failure panel
        return *Panel(uifaceName::FailPanel)->GetComponent<FailUI>();
    }

    GameMainUI& Level() { return *GameMainUI::Instance.Get(); }
    StartInfo& Bar() { return *StartInfo::Instance.Get(); }
    VictoryPanelUI& Victory() { return *Panel(uifaceName::VictoryPanel)->GetComponent<VictoryPanelUI>(); }
    WheelSpin& Wheel() { return *Panel(uifaceName::VictoryPanel)->GetComponentInChildren<WheelSpin>(true); }
    static engine::GameObject* Panel(uifaceName id) { return Manager::UIManager::Instance().Panel(id); }
    static bool Shown(uifaceName id) { return Panel(id) && Panel(id)->activeSelf(); }
    static std::string Text(const engine::Handle<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }
    static int Number(const engine::Handle<engine::ui::Text>& text) {
        int value = -1;
        EXPECT_TRUE(engine::ParseInt(Text(text), value)) << Text(text);
        return value;
    }
    static std::string Stored() { return engine::PlayerPrefs::GetString("SaveMoney"); }

    // Presses a button as a finger does and lets its press animation run its action and settle,
    // so that the next press is taken.
    void Press(const engine::Handle<engine::ui::Button>& button) {
        ASSERT_TRUE(button);
        const engine::Vector2 at = engine::ui::RectTransform::Of(button->gameObject()).ScreenRect().center();
        engine::Input::InjectMouseButton(0, true, at);
        engine.Step();
        engine::Input::InjectMouseButton(0, false, at);
        engine.Step();
        engine.RunSeconds(kPressSettles);
    }

    // Analytics events seen so far with this parameter and level.
    int Events(const std::string& param, const std::string& level) {
        return log->Count("\"event\":\"关卡\",\"param\":\"" + param + "\",\"level\":\"" + level + "\"");
    }

private:
    void MakeAudioManager() {
        engine::GameObject& object = engine::GameObject::Create("AudioManager");
        auto channel = [&](const char* name) {
            return &engine::GameObject::Create(name, &object).AddComponent<engine::AudioSource>();
        };
        auto& manager = object.AddComponent<AudioManager>();
        manager.music = channel("music");
        manager.sound = channel("sound");
        manager.auxiliarysound = channel("auxiliarysound");
        manager.ailen = channel("ailen");
    }
};

}  // namespace resultstest
