/*
 * Takes the game from launch to its first scene. Start puts the stored progress into the game
 * state only after the catalogues have loaded, then hands over to a coroutine. Each frame the
 * coroutine moves the bar, from halfway on runs a menu preparation step, and finally lets the
 * loaded scene take over.
 */
#include "Scripts/SceneInfo/InitInfo.h"

#include <cmath>
#include <exception>

#include "Scripts/Data/StoreKeys.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SceneInfo/MenuPreparation.h"
#include "Scripts/UI/DisplaySettings.h"
#include "Scripts/UI/LocalizedText.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace SceneInfo {

void InitInfo::Start() {
    engine::Application::SetTargetFrameRate(60);
    UI::DisplaySettings::ApplyStored();

    try {
        Manager::DataManager::Instance().LoadData_weaton();
    } catch (const std::exception& e) {
        // Returning after the message leaves asyncLoad null, so no scene load starts behind it.
        ShowBootError(e.what());
        return;
    }

    auto& game = Manager::GameManager::Instance();
    game.SetSavePro(Manager::GameManager::StoredProgress());
    // Zeros are written only when both keys are missing; one existing key leaves both untouched.
    if (!engine::PlayerPrefs::HasKey(StoreKeys::Information.name) && !engine::PlayerPrefs::HasKey(StoreKeys::Radar.name)) {
        engine::PlayerPrefs::SetInt(StoreKeys::Information.name, 0);
        engine::PlayerPrefs::SetInt(StoreKeys::Radar.name, 0);
    }

    StartCoroutine(LoadSceneWithProgress("StartScene"));
}

float InitInfo::NextBarValue(float bar, float loadProgress, float deltaSeconds) {
    const float target = engine::Mathf::Clamp01(loadProgress / 0.9f);
    const float step = kBarSpeed * deltaSeconds;
    // Landing exactly on the target stops the bar swinging around it and lets it reach 1.0. At 60
    // frames a second a step is about 0.0083, so with progress 0.45 a bar at 0.495 becomes 0.5.
    if (std::abs(target - bar) <= step) return target;
    return bar + (target > bar ? step : -step);
}

engine::Routine InitInfo::LoadSceneWithProgress(std::string sceneName) {
    asyncLoad = engine::SceneManager::LoadSceneAsync(sceneName);
    // Keeps a quick load from switching scenes before the bar is full.
    asyncLoad->SetAllowSceneActivation(false);
    MenuPreparation menu;
    float bar = 0;
    while (!asyncLoad->isDone()) {
        // Without a slider the local value keeps advancing, so the load still completes.
        if (progressBar) bar = progressBar->value();
        bar = NextBarValue(bar, asyncLoad->progress(), engine::Time::deltaTime());
        if (progressBar) progressBar->SetValue(bar);
        // Past the first frames, which compile the renderer's programs; all before the bar is full.
        if (bar >= kPrepareMenuFrom) menu.RunNextStep();
        if (bar >= 1.0f) asyncLoad->SetAllowSceneActivation(true);
        co_await engine::NextFrame{};
    }
}

// The catalogues ship with the game, so this is a broken installation: say so where the player
// looks, since nothing else will happen.
void InitInfo::ShowBootError(const std::string& problem) {
    engine::Debug::Log("BOOT: cannot load the catalogues: " + problem);
    if (engine::ui::Text* text = errorText.Get()) {
        UI::LocalizedText::Show(*text, "common.cannotLoad", {problem});
        text->gameObject().SetActive(true);
    }
    if (engine::GameObject* group = loading.Get())
        group->SetActive(false);
    else if (progressBar)
        progressBar->gameObject().SetActive(false);
}

}  // namespace SceneInfo
