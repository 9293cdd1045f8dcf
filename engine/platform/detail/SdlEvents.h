// Translation of SDL events into WindowEvents.
#pragma once
#include <SDL2/SDL.h>

#include <optional>

#include "engine/platform/WindowEvent.h"

namespace engine::detail {

// Sizes needed to turn SDL's window coordinates (y down) into drawable pixels (y up).
struct WindowMetrics {
    int windowWidth = 1, windowHeight = 1;
    int drawableWidth = 1, drawableHeight = 1;
};

Key TranslateKey(SDL_Keycode key);
// nullopt for events the engine does not use.
std::optional<WindowEvent> TranslateEvent(const SDL_Event& event, const WindowMetrics& metrics);

}  // namespace engine::detail
