#include "Scripts/Managers/GameManager.h"

#include "Scripts/Data/Counters.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Manager {

GameManager::GameManager()
    : information(Data::ReadCount("Information", 0)),
      radar(Data::ReadCount("Radar", 0)),
      weaton(engine::PlayerPrefs::GetString("Equip")) {}

int GameManager::StoredProgress() {
    // 0 (or no key) is the first run's level 1, not damage.
    if (engine::PlayerPrefs::GetInt("SavePro") == 0) return 1;
    return Data::ReadCount("SavePro", 1, 1);
}

}  // namespace Manager
