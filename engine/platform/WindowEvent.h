// What the window reports, free of SDL: quit, focus, size, keys, mouse and touches.
// Positions are drawable pixels with y = 0 at the BOTTOM edge, like every screen point in the
// engine (rays, UI hits); vertical motion and wheel values are positive upwards.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    Unknown,
    Escape, Enter, Space, Backspace, Tab, Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
};

// Mouse buttons numbered as the game's input expects them.
enum class MouseButton { Left = 0, Right = 1, Middle = 2, Other = 3 };

struct WindowEvent {
    enum class Type {
        Quit,
        FocusGained,
        FocusLost,
        Resized,     // width, height: the new drawable size
        KeyDown,     // key, repeat
        MouseDown,   // button, position
        MouseUp,     // button, position
        MouseMove,   // position, delta
        MouseWheel,  // delta (x right, y away from the user)
        TouchDown,   // fingerId, position
        TouchMove,   // fingerId, position, delta
        TouchUp,     // fingerId, position
    };
    Type type = Type::Quit;
    Key key = Key::Unknown;
    bool repeat = false;
    MouseButton button = MouseButton::Left;
    Vector2 position;
    Vector2 delta;
    std::int64_t fingerId = 0;
    int width = 0, height = 0;
    bool fromTouch = false;  // a mouse event the system made up from a touch
};

}  // namespace engine
