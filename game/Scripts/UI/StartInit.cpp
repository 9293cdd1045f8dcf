/*
 * Shows the Start panel, then shows StartmainPanel again only if it is already up.
 */
#include "Scripts/UI/StartInit.h"

#include "Scripts/Managers/UIManager.h"

void StartInit::Start() {
    using Manager::uifaceName;
    auto& panels = Manager::UIManager::Instance();
    panels.ShowUI(uifaceName::Start);
    if (panels.IsatUI(uifaceName::StartmainPanel)) panels.ShowUI(uifaceName::StartmainPanel);
}
