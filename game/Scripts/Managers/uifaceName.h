// The panel identifiers. The name of each value is also the name of the panel's template,
// found at "UI-Prefabs/SystemUIPrefabs/" + name.
#pragma once
#include <string>
#include <string_view>

namespace Manager {

enum class uifaceName : int {
    StartmainPanel = 0,
    WeaponSelectPanel = 1,
    LoadPanel = 2,
    FailPanel = 3,
    VictoryPanel = 4,
    MessagePanel = 5,
    Start = 6,
    TurntablePanel = 7,
    RewardPanel = 8,
    ItemMessage = 9,
    Message = 10,
    AddMoneyPanelControl = 11,
};

std::string_view NameOf(uifaceName id);

inline constexpr std::string_view kPanelFolder = "UI-Prefabs/SystemUIPrefabs/";
std::string TemplatePathOf(uifaceName id);  // kPanelFolder + NameOf(id)

}  // namespace Manager
