// One finger on the screen as the game sees it during a frame.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase {
    Began,       // touched down in this frame
    Moved,       // moved since the previous frame
    Stationary,  // held without moving
    Ended,       // lifted in this frame; gone in the next
    Canceled,    // taken away by the system (a call, a gesture); gone in the next frame
};

struct Touch {
    std::int64_t fingerId = 0;
    Vector2 position;       // pixels, y = 0 at the bottom
    Vector2 deltaPosition;  // movement since the previous frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

const char* ToString(TouchPhase phase);

}  // namespace engine
