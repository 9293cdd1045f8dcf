// The level scene "GameScene" as the game builds it, around a small fixture level instead of a
// shipped one: a few aliens standing level with the eye in front of the starting view, a wall off
// to the right and open sky above. Tests aim by turning the camera at a point and fire or press
// through the real overlay.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Content/Level/LevelTemplates.h"
#include "Content/Level/Vantage.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Templates/LevelItemTemplates.h"
#include "Scripts/CameraTouchMovement1.h"
#include "Scripts/ItemObject/Alien.h"
#include "Scripts/ItemObject/Icon.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/StaticSlider.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UI/InformationAD.h"
#include "Scripts/UI/RadarAD.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/audio/AudioTestSignals.h"
#include "tests/game/FreshGame.h"

namespace leveltest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

inline constexpr const char* kLevelName = "TestLevel";
inline constexpr float kTargetDistance = 40;

// A point at `distance` from the eye along a bearing (yaw) and an elevation above the horizon.
inline Vector3 FromEye(float yaw, float elevation, float distance) {
    const Vector3 eye = game::level::Vantage{}.eye;  // the old town's, which the fixture level keeps
    return eye + engine::Quaternion::Euler(-elevation, yaw, 0) * Vector3::forward() * distance;
}

struct FixtureLevel {
    std::string name = kLevelName;
    int count = 3;                      // the catalogue's count
    std::vector<float> targetYaws{110, 122.34f, 134};  // one alien per bearing, level with the eye
    bool shipped = false;               // the shipped level of that name instead of the fixture's
    std::string weapons = R"({"01": {"ID": "01", "Name": "M24", "Money": "0", "Status": 2}})";  // the catalogue
};

class LevelFixture : public ::testing::Test {
protected:
    static constexpr float kWallYaw = 165;
    static constexpr float kSkyElevation = 30;

    gametest::FreshGame fresh;
    engine::Engine engine;
    engine::ScopedLogCapture log;
    FixtureLevel fixture;
    AudioManager* audio = nullptr;

    // Builds the scene around `level` and runs its first frame (the starts).
    void StartLevel(FixtureLevel level = {}) {
        fixture = level;
        Manager::DataManager::Instance().LoadCatalogues(
            level.weapons,
            "{\"1\": {\"Name\": \"" + level.name + "\", \"Count\": " + std::to_string(level.count) + "}}");
        auto& game = Manager::GameManager::Instance();
        game.SetSavePro(1);
        game.SetScenes(level.name);
        game::RegisterLevelTemplates();
        if (level.shipped) {
            engine::Resources::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/game/Resources");
            game::level::LevelTemplates::Register();
        } else {
            RegisterFixtureLevel(level);
        }
        for (const char* clip : {"ding", "hit", "laugh", "bomb", "button(1)", "thud", "ricochet"})
            engine::Resources::RegisterAudioClip(std::string("AudioSource/Sound/") + clip, audiotest::Sine(clip, 440, 0.1));
        engine::Resources::RegisterTemplate("UI-Prefabs/SystemUIPrefabs/VictoryPanel", [](GameObject&) {});
        engine::Resources::RegisterTemplate("UI-Prefabs/SystemUIPrefabs/FailPanel", [](GameObject&) {});

        engine.AddScene(game::kGameSceneName, game::BuildGameScene);
        engine.LoadSceneNow(engine.BuildIndexOf(game::kGameSceneName));
        audio = &MakeAudioManager();
        engine.Step();
    }

    UI::GameMainUI& Level() { return *UI::GameMainUI::Instance.Get(); }
    GameObject& Eye() { return *GameObject::Find("CameraRig/camear"); }
    GameObject& Target(int i) {
        return *Level().sence->FindChild(fixture.name + "(Clone)/Target-UFO")->GetChild(i);
    }
    Alien& AlienOf(int i) { return *Target(i).GetComponent<Alien>(); }

    void AimAt(Vector3 point) {
        Eye().transform().SetRotation(engine::Quaternion::LookRotation(point - Eye().transform().position()));
    }
    void AimAtTarget(int i) { AimAt(Target(i).transform().position()); }
    void AimAtWall() { AimAt(FromEye(kWallYaw, 0, 30)); }
    void AimAtSky() { AimAt(FromEye(122.34f, kSkyElevation, 100)); }

    // Opens the scope and waits until its overlay shows.
    void OpenScope() {
        Level().CameratoUp();
        engine.RunSeconds(0.3f);
    }

    // What the target channel played last, cleared for the next question.
    std::string TakeTargetSound() { return Take(audio->ailen.Get()); }
    std::string TakeTick() { return Take(audio->auxiliarysound.Get()); }

    // A press and release at a point in canvas units (the headless screen is the reference size).
    void Tap(Vector2 at, float holdSeconds = 0) {
        engine::Input::InjectMouseButton(0, true, at);
        engine.Step();
        if (holdSeconds > 0) engine.RunSeconds(holdSeconds);
        engine::Input::InjectMouseButton(0, false, at);
        engine.Step();
    }
    void Press(engine::ui::Button& button, float holdSeconds = 0) {
        Tap(engine::ui::RectTransform::Of(button.gameObject()).ScreenRect().center(), holdSeconds);
    }

private:
    static std::string Take(engine::AudioSource* channel) {
        if (!channel || !channel->clip()) return {};
        std::string name = channel->clip()->name();
        channel->SetClip(nullptr);
        return name;
    }

    AudioManager& MakeAudioManager() {
        GameObject& object = GameObject::Create("AudioManager");
        auto channel = [&](const char* name) { return &GameObject::Create(name, &object).AddComponent<engine::AudioSource>(); };
        auto& manager = object.AddComponent<AudioManager>();
        manager.music = channel("music");
        manager.sound = channel("sound");
        manager.auxiliarysound = channel("auxiliarysound");
        manager.ailen = channel("ailen");
        return manager;
    }

    static void RegisterFixtureLevel(const FixtureLevel& level) {
        const std::vector<float> yaws = level.targetYaws;
        engine::Resources::RegisterTemplate("Scenes/" + level.name, [yaws](GameObject& root) {
            GameObject& holder = GameObject::Create("Target-UFO", &root);
            for (std::size_t i = 0; i < yaws.size(); ++i) {
                GameObject& alien = GameObject::Create("Alien" + std::to_string(i), &holder);
                alien.SetTag("Target-UFO");
                alien.transform().SetPosition(FromEye(yaws[i], 0, kTargetDistance));
                auto& capsule = alien.AddComponent<engine::CapsuleCollider>();
                capsule.SetRadius(0.5f);
                capsule.SetHeight(2);
                alien.AddComponent<Alien>();
            }
            GameObject& wall = GameObject::Create("Wall", &root);
            wall.transform().SetPosition(FromEye(kWallYaw, 0, 30));
            wall.transform().SetRotation(engine::Quaternion::Euler(0, kWallYaw, 0));
            wall.AddComponent<engine::BoxCollider>().SetSize({12, 12, 1});
        });
    }
};

}  // namespace leveltest
