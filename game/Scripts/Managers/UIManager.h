// The panel manager: creates each panel from its template the first time it is shown, caches
// it by identifier and afterwards only shows and hides it. Panels are never destroyed.
#pragma once
#include <map>

#include "Scripts/Managers/uifaceName.h"
#include "Scripts/Singleton.h"
#include "engine/core/GameObject.h"

namespace Manager {

class UIManager : public Singleton<UIManager> {
public:
    engine::Handle<engine::GameObject> uiobj;                        // scratch slot of the operations
    std::map<uifaceName, engine::Handle<engine::GameObject>> UItype;  // the cache

    void ShowUI(uifaceName uiname);
    void CloseUI(uifaceName uiname);
    bool IsatUI(uifaceName uiface);
    void InitPanel(uifaceName uiname);

    // The live panel object, or null when it was never created.
    engine::GameObject* Panel(uifaceName uiname);
};

}  // namespace Manager
