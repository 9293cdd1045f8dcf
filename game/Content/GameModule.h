// Entry of the game library: registers the game's scenes and templates with the engine.
#pragma once

namespace game {

// Adds the game's scenes to the build list of the current engine (boot scene first) and
// registers its templates with the resource loader.
void RegisterGame();

}  // namespace game
