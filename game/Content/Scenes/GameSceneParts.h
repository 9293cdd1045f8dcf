// The pieces of the level scene "GameScene", each built by its own file: the world (camera rig,
// weapon holder, level holder, light, sky), the scope overlay with the two mode buttons, and the
// rest of the overlay (countdown, counters, combo display, hints, guide pointers).
#pragma once
#include "engine/core/GameObject.h"

namespace UI {
class GameMainUI;
}
class StaticSlider;
class HoldBreath;

namespace game::gamescene {

// The world around the player: fills the controller's camera, weapon, bullet anchor and level
// holder. Returns the camera object (the radar hint turns it).
engine::GameObject& BuildWorld(UI::GameMainUI& level);

// The scope overlay `Gamesight` (lens, reticle, crosshair `sing`, the back area and the fire
// button, the hold-breath button `breath` with its gauge), the naked-eye crosshair `sight` and the
// sight button's group `sing_1`.
void BuildScope(engine::GameObject& canvas, UI::GameMainUI& level, HoldBreath& breath);

// The countdown, level label, counter-icon row, combo display, the two hint buttons with their
// picture panel, and the guide pointers of the first level.
void BuildHud(engine::GameObject& canvas, UI::GameMainUI& level, engine::GameObject& camera);

}  // namespace game::gamescene
