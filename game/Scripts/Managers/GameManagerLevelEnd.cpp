// The level-end operations apart from the state, which is built without the panel manager.
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"

namespace Manager {

void GameManager::GameFail() { UIManager::Instance().ShowUI(uifaceName::FailPanel); }

void GameManager::GameVictory() { UIManager::Instance().ShowUI(uifaceName::VictoryPanel); }

}  // namespace Manager
