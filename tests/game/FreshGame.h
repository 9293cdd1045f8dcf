// A fresh process for a game test: an empty settings store, no resources registered, none of
// the process-wide objects built yet, and a wall clock set to a fixed moment. Declare it before
// the test's Engine, so that it is set up before the engine and cleaned after it.
#pragma once
#include "ADControlOrbitwall.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/UIControllers.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace gametest {

inline const engine::DateTime kTestNow{2026, 3, 14, 9, 30, 0, 0, 60};

class FreshGame {
public:
    FreshGame() { Reset(); }
    ~FreshGame() {
        Reset();
        engine::WallClock::UseSystemClock();
    }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

private:
    static void Reset() {
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::Reset();
        Manager::GameManager::ResetForTests();
        Manager::DataManager::ResetForTests();
        Manager::UIManager::ResetForTests();
        Assets::Scripts::UIControllers::ResetForTests();
        ADControlOrbitwall::ResetForTests();
        engine::WallClock::Set(kTestNow);
    }
};

}  // namespace gametest
