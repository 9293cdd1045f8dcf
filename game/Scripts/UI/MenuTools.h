// Whether the main menu shows its two tool buttons (the level selector and clear data). They are
// for testers and automation, not for players: a run shows them only when it asks to
// (`--tools`). The menu reads the switch when its panel is built.
#pragma once

namespace UI {

class MenuTools {
public:
    static bool Shown();
    static void SetShown(bool shown);  // before the menu panel is first built
};

}  // namespace UI
