// The buttons of the settings panel (panel MessagePanel): close, continue, restart the level,
// return to the start scene, quit, the music and sound-effect switches and the purchase
// confirmation. MessagePanelUI on the same panel decides which of them are visible.
//
// The switches keep their state only in their indicator objects and in the mute state of the
// audio channels: nothing of it is stored, so a new run starts with everything audible.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

class SetPanelUI : public engine::Component {
public:
    // [Fields] set by the panel template
    engine::Handle<engine::ui::Button> Determine;  // confirm button of the purchase section
    engine::Handle<engine::ui::Button> backbut;    // leave the level for the start scene
    engine::Handle<engine::ui::Button> reopen;     // restart the level
    engine::Handle<engine::ui::Button> back;       // close the panel
    engine::Handle<engine::ui::Button> exitGame;
    engine::Handle<engine::ui::Button> music;      // music switch
    engine::Handle<engine::ui::Button> vibration;  // sound-effects switch
    engine::Handle<engine::GameObject> musicNo;    // shown while music is off
    engine::Handle<engine::GameObject> musicYes;
    engine::Handle<engine::GameObject> vibrationNo;  // shown while sound effects are off
    engine::Handle<engine::GameObject> vibrationYes;
    engine::Handle<engine::GameObject> main;       // the body that grows in and shrinks away

    // [Lifecycle]
    void Awake() override;     // binds the buttons, once
    void OnEnable() override;  // the opening animation

    // [Button actions] Each that hides the panel lets the camera turn again.
    void Back();
    void Goon();          // continue the level; bound by the template, not here
    void Reopen();
    void BackBut();
    void ExitGame();      // flushes the settings store, then quits
    void MusicSet();
    void VibrationSet();
    // The shop has already charged the price and recorded the weapon when this section shows,
    // so confirming only closes the panel.
    void DetermineBuy();

private:
    void Hide();
};
