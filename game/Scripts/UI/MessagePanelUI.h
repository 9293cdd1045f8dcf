// The settings panel's sections: each time the panel opens, it shows the controls that fit where
// it was opened from (the profile bar's CurrPanel) and the title the bar asks for (CurrTitle).
// The buttons of the panel belong to SetPanelUI.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace UI {

class MessagePanelUI : public engine::Component {
public:
    // The values of CurrPanel.
    static constexpr int kMenus = 1;
    static constexpr int kPurchase = 2;
    static constexpr int kInLevel = 3;

    // [Fields] set by the panel template
    engine::Handle<engine::GameObject> musicPanel;   // music and sound-effect switches
    engine::Handle<engine::GameObject> weaponPanel;  // the purchase message and its confirm button
    engine::Handle<engine::GameObject> gamePanel;    // continue, restart, back to the menu
    engine::Handle<engine::GameObject> exit;         // holds the exit-game button
    engine::Handle<engine::ui::Text> til;            // the title

    void Start() override;
    void OnEnable() override;
};

}  // namespace UI
