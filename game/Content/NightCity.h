// The night city seen from the sniper's rooftop: the picture behind the title screen, the main
// menu and the loading screen. Purely decoration; it takes no presses.
#pragma once
#include "engine/core/GameObject.h"

namespace game {

// Fills `parent` (a full-screen element) with the sky, the stars, the moon and the skyline.
void MakeNightCity(engine::GameObject& parent);

}  // namespace game
