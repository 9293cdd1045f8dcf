#include "Scripts/Managers/GameManager.h"

#include "Scripts/Data/StoreKeys.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Manager {

GameManager::GameManager()
    : information(engine::PlayerPrefs::GetInt(StoreKeys::Information.name, StoreKeys::Information.fallback)),
      radar(engine::PlayerPrefs::GetInt(StoreKeys::Radar.name, StoreKeys::Radar.fallback)),
      weaton(engine::PlayerPrefs::GetString(StoreKeys::Equip.name, StoreKeys::Equip.fallback)) {}

int GameManager::StoredProgress() {
    const int stored = engine::PlayerPrefs::GetInt(StoreKeys::SavePro.name, StoreKeys::SavePro.fallback);
    return stored >= 1 ? stored : 1;
}

}  // namespace Manager
