#include "Scripts/Managers/GameManager.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Manager {

GameManager::GameManager()
    : information(engine::PlayerPrefs::GetInt("Information")),
      radar(engine::PlayerPrefs::GetInt("Radar")),
      weaton(engine::PlayerPrefs::GetString("Equip")) {}

int GameManager::StoredProgress() {
    const int stored = engine::PlayerPrefs::GetInt("SavePro");
    return stored >= 1 ? stored : 1;
}

}  // namespace Manager
