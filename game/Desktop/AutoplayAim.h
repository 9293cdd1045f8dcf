// How the autoplay bot turns the view by dragging: the drag in pixels for a turn in degrees,
// at the field of view in use and at the turn per pixel the bot has observed; and the script
// verb "aim" that puts the crosshair on a named target with drags alone, counting them.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

class AutoplayAim {
public:
    static constexpr const char* kScriptVerb = "aim";  // "aim MAXDRAGS NAME"
    static constexpr float kOnTarget = 5;               // canvas units from the crosshair

    // The drag that turns the view by dYaw to the right and dPitch down, for a player whose
    // setting turns `gain` times the tuned default.
    static engine::Vector2 DragFor(float dYaw, float dPitch, float fieldOfView, float gain = 1);

    // Drags (each a fresh press, as a player's) until the crosshair lies within kOnTarget of
    // the target's aim point, at most maxDrags of them; "" on success, else what went wrong.
    // The count is logged: "AIM: <name> within <d> units after <n> drags".
    static std::string AimByDrags(std::string_view targetName, int maxDrags, const std::function<void()>& stepFrame);
};

}  // namespace game
