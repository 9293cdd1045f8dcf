// ESC, and the phone's back key that SDL reports as ESC: in a level with nothing open it opens
// the settings and pause panel, as the settings button does; anywhere else it closes the
// topmost panel that has a back button, through that button, so the panel's own closing rules
// (resuming the level, say) apply. While a press animation runs it does nothing, as a press
// would do nothing. It lives on the profile bar, which every scene after the boot keeps.
#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
}

class BackKey : public engine::Component {
public:
    void Update() override;

    // The back button that ESC would press now, or null.
    static engine::ui::Button* TopmostBack();
};
