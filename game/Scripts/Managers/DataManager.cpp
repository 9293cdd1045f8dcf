/*
 * Loads the catalogues in three stages: LoadData_weaton fetches both texts, then LoadCatalogues
 * parses them into locals and moves the results into the members.
 */
#include "Scripts/Managers/DataManager.h"

#include "engine/resources/Resources.h"

namespace Manager {
namespace {

std::string LoadCatalogueText(const char* path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) throw game::CatalogueError(std::string(path) + ": no such resource");
    return std::move(*text);
}

}  // namespace

void DataManager::LoadData_weaton() {
    const std::string weaponText = LoadCatalogueText(kWeaponResource);
    const std::string sceneText = LoadCatalogueText(kSceneResource);
    LoadCatalogues(weaponText, sceneText);
}

void DataManager::LoadCatalogues(std::string_view weaponText, std::string_view sceneText) {
    auto weapons = game::CatalogueReader::ReadWeapons(weaponText, kWeaponResource);
    auto levels = game::CatalogueReader::ReadScenes(sceneText, kSceneResource);
    // Code that can throw belongs above this line; a throw between the two moves would leave new
    // weapons beside old levels.
    weaponlist = std::move(weapons);
    scenelist = std::move(levels);
}

}  // namespace Manager
