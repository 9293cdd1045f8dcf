// How the autoplay bot turns the view by dragging: the drag in pixels for a turn in degrees,
// at the field of view in use and at the turn per pixel the bot has observed; and the script
// verb "aim" that puts the crosshair on a named target with drags alone, counting them. In the
// scope the verb first holds the breath (the scope's "breath" button), as a player steadies the
// sway before a fine aim, and after each drag it lets the view settle before it looks.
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
    static constexpr const char* kBreathButton = "breath";  // the scope's hold-breath button
    static constexpr int kSteadyFrames = 30;   // after the breath is held, for the sway to fade
    static constexpr int kBreathWaitFrames = 6 * 60;  // the longest the verb waits for a breath
    static constexpr float kSettledDegrees = 0.002f;  // the view turned less in a frame: at rest

    // The drag that turns the view by dYaw to the right and dPitch down, for a player whose
    // setting turns `gain` times the tuned default.
    static engine::Vector2 DragFor(float dYaw, float dPitch, float fieldOfView, float gain = 1);

    // Drags (each a fresh press, as a player's) until the crosshair lies within kOnTarget of
    // the target's aim point, at most maxDrags of them; "" on success, else what went wrong.
    // The count is logged: "AIM: <name> within <d> units after <n> drags".
    static std::string AimByDrags(std::string_view targetName, int maxDrags, const std::function<void()>& stepFrame);
};

}  // namespace game
