// The game set up to enter its busiest shipped level: the most targets, saucers, cars and
// colliders. The level benchmarks load it into an engine of their own.
#pragma once
#include <filesystem>
#include <string>

#include "Content/GameModule.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "engine/resources/Resources.h"
#include "engine/core/Screen.h"

namespace bench {

constexpr int kBusiestLevel = 10;

// On the engine that is current: the game's scenes and catalogues, the next level the busiest.
inline void PrepareBusiestLevel() {
    engine::Resources::SetRoot(std::filesystem::path(SNIPER_SOURCE_DIR) / "game/Resources");
    engine::Screen::SetResolution(1080, 1920);
    game::RegisterGame();
    Manager::DataManager::Instance().LoadData_weaton();
    auto& state = Manager::GameManager::Instance();
    state.SetSavePro(kBusiestLevel);
    state.SetScenes("关卡" + std::to_string(kBusiestLevel));
}

}  // namespace bench
