/*
 * Turns a panel identifier into the path of its template by putting the folder before the name, so
 * VictoryPanel gives "UI-Prefabs/SystemUIPrefabs/VictoryPanel".
 */
#include "Scripts/Managers/uifaceName.h"

#include <cassert>

namespace Manager {

std::string_view NameOf(uifaceName id) {
    // The switch has no default label, so a compiler can warn when a new identifier lacks its
    // case. The views returned point at string literals and stay valid for the whole run.
    switch (id) {
        case uifaceName::StartmainPanel: return "StartmainPanel";
        case uifaceName::WeaponSelectPanel: return "WeaponSelectPanel";
        case uifaceName::LoadPanel: return "LoadPanel";
        case uifaceName::FailPanel: return "FailPanel";
        case uifaceName::VictoryPanel: return "VictoryPanel";
        case uifaceName::MessagePanel: return "MessagePanel";
        case uifaceName::Start: return "Start";
        case uifaceName::TurntablePanel: return "TurntablePanel";
        case uifaceName::RewardPanel: return "RewardPanel";
        case uifaceName::ItemMessage: return "ItemMessage";
        case uifaceName::Message: return "Message";
        case uifaceName::AddMoneyPanelControl: return "AddMoneyPanelControl";
    }
    assert(false && "NameOf: a uifaceName value outside the enumeration");
    return "";
}

std::string TemplatePathOf(uifaceName id) { return std::string(kPanelFolder) + std::string(NameOf(id)); }

}  // namespace Manager
