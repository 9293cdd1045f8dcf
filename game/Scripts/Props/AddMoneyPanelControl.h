// The weapon shop's add-coins panel, shown when a purchase lacks coins: a rewarded video pays the
// shop's free-coin reward (through the shop's own completion, so it counts in the day's tally),
// and a back button closes the panel. The panel is an object of the shop scene that the shop
// shows and hides itself.
#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

class AddMoneyPanelControl : public engine::Component {
public:
    static constexpr const char* kVideoTag = "ADMoney";

    // [Fields] set by the panel template; the panel's code reads none of them
    engine::Handle<engine::GameObject> physicalmessage;
    engine::Handle<engine::GameObject> main;
    engine::Handle<engine::ui::Button> back;
    engine::Handle<engine::ui::Button> ADphy;  // the watch-a-video button

    // [Presses] bound by the panel template
    void Back();
    void ADMoney();
};
