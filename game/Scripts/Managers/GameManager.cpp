/*
 * Seeds the hint counts and the equipped weapon from the settings store, and reads the stored
 * progress as a level number on request.
 */
#include "Scripts/Managers/GameManager.h"

#include "Scripts/Data/Counters.h"
#include "Scripts/Data/StoreKeys.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Manager {

// savepro is not read here: it stays 1 until SetSavePro is called, and StoredProgress returns the
// stored level without changing it.
GameManager::GameManager()
    : information(Data::ReadCount(StoreKeys::Information.name, StoreKeys::Information.fallback)),
      radar(Data::ReadCount(StoreKeys::Radar.name, StoreKeys::Radar.fallback)),
      weaton(engine::PlayerPrefs::GetString(StoreKeys::Equip.name, StoreKeys::Equip.fallback)) {}

int GameManager::StoredProgress() {
    // 0 (or no key) is the first run's level 1, not damage.
    if (engine::PlayerPrefs::GetInt(StoreKeys::SavePro.name, StoreKeys::SavePro.fallback) == 0) return 1;
    return Data::ReadCount(StoreKeys::SavePro.name, 1, 1);
}

}  // namespace Manager
