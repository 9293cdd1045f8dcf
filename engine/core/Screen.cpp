/*
 * Reads and sets the drawable size on the current engine's Screen service, so the result depends
 * on which engine is current.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

int Screen::width() { return Engine::Current().Service<Screen>().width_; }

int Screen::height() { return Engine::Current().Service<Screen>().height_; }

void Screen::SetResolution(int width, int height) {
    Screen& s = Engine::Current().Service<Screen>();
    s.width_ = std::max(1, width);
    s.height_ = std::max(1, height);
}

}  // namespace engine
