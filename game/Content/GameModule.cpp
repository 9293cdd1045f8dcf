/*
 * Hooks the game into the engine in one call: it registers the widget pictures, applies the stored
 * quality setting, registers the templates, then adds four scenes to the build list. The scene
 * builders are handed over as functions and are not called here.
 */
#include "Content/GameModule.h"

#include "Content/Level/LevelTemplates.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Templates/LevelItemTemplates.h"
#include "Content/Templates/ResultTemplates.h"
#include "Content/Templates/RewardTemplates.h"
#include "Content/Templates/ShopTemplates.h"
#include "Content/Templates/Templates.h"
#include "Content/UiKitPictures.h"
#include "Scripts/Data/QualitySetting.h"
#include "engine/core/SceneManager.h"

namespace game {

void RegisterGame() {
    UiKit::RegisterPictures();
    QualitySetting::ApplyStored();

    RegisterStarTemplate();
    RegisterStartTemplate();
    RegisterLoadPanelTemplate();
    RegisterStartmainPanelTemplate();
    RegisterMessagePanelTemplate();
    RegisterControlsPanelTemplate();
    RegisterMessageTemplate();
    RegisterRewards();
    RegisterShopTemplates();
    RegisterResultTemplates();
    RegisterLevelTemplates();
    level::LevelTemplates::Register();

    // Build order: the boot scene first, the start scene second (loaded by position too).
    engine::SceneManager::AddScene(kBootSceneName, BuildBootScene);
    // The position matters as well as the name: this must stay the second AddScene call, so new
    // scenes belong after it.
    engine::SceneManager::AddScene(kStartSceneName, BuildStartScene);
    engine::SceneManager::AddScene(kWeaponSceneName, BuildWeaponScene);
    engine::SceneManager::AddScene(kGameSceneName, BuildGameScene);
}

}  // namespace game
