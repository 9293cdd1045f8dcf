// The two read-only catalogues: the weapons on sale, in the order of their file, and the levels,
// keyed by their number as text ("1", "2", ...). Loaded once at boot from the shipped resources
// "Data/WeaponDefine" and "Data/SceneDefine" and kept for the life of the process.
#pragma once
#include <string>
#include <string_view>

#include "Scripts/Data/CatalogueReader.h"
#include "Scripts/Data/OrderedMap.h"
#include "Scripts/Data/ScenesData.h"
#include "Scripts/Data/WeaponData.h"
#include "Scripts/Singleton.h"

namespace Manager {

class DataManager : public Singleton<DataManager> {
public:
    static constexpr const char* kWeaponResource = "Data/WeaponDefine";
    static constexpr const char* kSceneResource = "Data/SceneDefine";

    game::OrderedMap<std::string, WeaponData> weaponlist;  // walk in file order; the shop's order
    game::OrderedMap<std::string, ScenesData> scenelist;   // by level number; Count() levels

    // Loads both catalogues from the resources. Throws game::CatalogueError naming the resource
    // when one is missing or broken; the catalogues then stay as they were.
    void LoadData_weaton();

    // The same from texts already in hand (tools and tests). Both are read before either
    // replaces the current catalogue, so a failure changes nothing.
    void LoadCatalogues(std::string_view weaponText, std::string_view sceneText);
};

}  // namespace Manager
