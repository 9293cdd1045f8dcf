// The main menu: the hub from which the player starts the next level, opens the weapon shop, the
// daily sign-in, the lucky wheel and the out-of-power message. It also carries two tool buttons
// that act at once, shown only in runs that ask for the tools (MenuTools): a level selector and a
// clear-data button, which asks before it wipes the store.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace UI {

class StartMainUI : public engine::Component {
public:
    static constexpr int kLastSelectableLevel = 10;

    // [Fields] set by the panel template
    engine::Handle<engine::ui::Button> selectlevel;  // advances the level number shown in count
    engine::Handle<engine::ui::Text> count;
    int counts = 1;                                  // the selector's number, 1 ... 10
    engine::Handle<engine::ui::Button> clearData;
    engine::Handle<engine::ui::Button> startBut;
    engine::Handle<engine::ui::Button> wratonBut;
    engine::Handle<engine::GameObject> poiner;       // guides a new player to the start button
    engine::Handle<engine::ui::Button> addPower;
    engine::Handle<engine::ui::Button> AD_money;
    engine::Handle<engine::ui::Button> AD_turn;
    engine::Handle<engine::GameObject> clearConfirm;   // "clear all progress?", over the menu
    engine::Handle<engine::ui::Button> confirmClear;
    engine::Handle<engine::ui::Button> cancelClear;

    // [Lifecycle]
    void Awake() override;     // wires the buttons, once
    void OnEnable() override;  // menu music; the settings button opens the settings section
    void Start() override;

    // [Button actions]
    void EnterScener();  // start the next level
    void WeaponsList();  // the weapon shop
    void AddPower();     // the out-of-power message, whatever the power
    void AD_Money();     // the daily sign-in
    void AD_Rutn();      // the lucky wheel
    void SelectLevel();  // tool: the level the next start enters, 1 ... 10, not stored
    void ClearData();    // tool: asks whether to remove every stored key
    void ConfirmClear(); // removes every stored key, nothing else
    void CancelClear();  // keeps everything

private:
    void AtOnce(const engine::Handle<engine::ui::Button>& button, void (StartMainUI::*action)());
};

}  // namespace UI
