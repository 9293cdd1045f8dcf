/*
 * Loads the game scene behind a progress bar and settles which level it plays. Enabling the panel
 * starts the routine, which holds activation back, adds the level's model and music to the load
 * and moves the bar on each frame. With the bar full it names the level in GameManager, lets the
 * scene activate, waits, and closes the panel if the models are in place. LevelKeyFor holds the
 * one rule for choosing a level, and LevelFor gives the hints the same answer.
 */
#include "Scripts/UI/LoadMainUI.h"

#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/InitInfo.h"
#include "Scripts/UI/GameMainUI.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Slider.h"

// The panel must outlive the scene change it drives, as its routine goes on after the new scene is
// active.
void LoadMainUI::Start() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void LoadMainUI::OnEnable() {
    if (progressBar) progressBar->SetValue(0);
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
    StartCoroutine(LoadSceneWithProgress("GameScene"));
}

engine::Routine LoadMainUI::LoadSceneWithProgress(std::string sceneName) {
    asyncLoad = engine::SceneManager::LoadSceneAsync(sceneName);
    // Held back so that the scene cannot become active before Changethescene has named its level.
    asyncLoad->SetAllowSceneActivation(false);
    PrepareLevel(*asyncLoad);
    float bar = 0;
    while (!asyncLoad->isDone()) {
        // With a slider the bar's value lives there; without one the local variable carries it
        // from frame to frame.
        if (progressBar) bar = progressBar->value();
        bar = SceneInfo::InitInfo::NextBarValue(bar, asyncLoad->progress(), engine::Time::deltaTime());
        if (progressBar) progressBar->SetValue(bar);
        if (bar >= 1.0f) {
            Changethescene();
            asyncLoad->SetAllowSceneActivation(true);
            // The new scene has this long to put its models in place before LevelInPlace looks for
            // them.
            co_await engine::WaitForSeconds{kSettleSeconds};
            if (LevelInPlace())
                Manager::UIManager::Instance().CloseUI(Manager::uifaceName::LoadPanel);
            else
                engine::Debug::Log("LOADING: the level's weapon or scene model is not in place; the loading panel stays open");
        }
        co_await engine::NextFrame{};
    }
}

void LoadMainUI::Changethescene() {
    auto& game = Manager::GameManager::Instance();
    const std::string key = LevelKeyFor(game.SavePro());
    // An empty key comes only from an empty catalogue, where the lookup below would have no entry
    // to find.
    if (key.empty()) {
        engine::Debug::Log("LOADING: the level catalogue is empty; no level to play");
        return;
    }
    if (key != std::to_string(game.SavePro()))
        engine::Debug::Log("LOADING: no level " + std::to_string(game.SavePro()) + " in the catalogue; playing level " + key);
    game.SetScenes(Manager::DataManager::Instance().scenelist.At(key).Name);
}

std::string LoadMainUI::LevelKeyFor(int savepro) {
    const auto& levels = Manager::DataManager::Instance().scenelist;
    if (levels.Empty()) return {};
    const std::string key = std::to_string(savepro);
    // With 10 levels, 4 gives "4", 11 gives "10" and 0 gives "1".
    if (levels.Contains(key)) return key;
    // The catalogue numbers its levels "1" to Count() without gaps. Past the last one (every
    // level won) the last is replayed; nothing lies below the first.
    return savepro < 1 ? std::string("1") : std::to_string(levels.Count());
}

const ScenesData* LoadMainUI::LevelFor(int savepro) {
    const std::string key = LevelKeyFor(savepro);
    return key.empty() ? nullptr : Manager::DataManager::Instance().scenelist.Find(key);
}

// The level that Changethescene will pick, and the music the level controller starts with it.
void LoadMainUI::PrepareLevel(engine::AsyncOperation& load) {
    // SavePro must stay the same until the bar is full, or the model prepared here could differ
    // from the level played.
    if (const ScenesData* level = LevelFor(Manager::GameManager::Instance().SavePro()))
        load.AddWork(engine::Resources::PrepareTemplate(std::string(UI::GameMainUI::kSceneFolder) + level->Name));
    load.AddWork(AudioManager::PrepareMusic(MusicData::le3));
}

bool LoadMainUI::LevelInPlace() {
    UI::GameMainUI* level = UI::GameMainUI::Instance.Get();
    // The holders alone are not enough: each needs at least one child, the model placed under it.
    return level && level->weapon && level->weapon->childCount() > 0 && level->sence &&
           level->sence->childCount() > 0;
}
