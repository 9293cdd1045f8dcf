/*
 * Turns single SDL events into WindowEvents without keeping any state between calls.
 * TranslateEvent picks the case by event type, fills only the fields that type uses, and gets key
 * codes from TranslateKey. Mouse positions arrive in window units and go through FromWindow,
 * touches arrive as fractions and go through FromTouch; both come out as drawable pixels with y
 * pointing up. The caller passes the metrics, which must describe the window the event belongs to.
 */
#include "engine/platform/detail/SdlEvents.h"

namespace engine::detail {

namespace {

// Drawable pixels per window unit, for example 1080 / 540 = 2. A window of zero width gives 1
// instead of a division by zero.
float ScaleX(const WindowMetrics& m) { return m.windowWidth > 0 ? static_cast<float>(m.drawableWidth) / m.windowWidth : 1; }
float ScaleY(const WindowMetrics& m) { return m.windowHeight > 0 ? static_cast<float>(m.drawableHeight) / m.windowHeight : 1; }

// Pixel rows counted from the bottom: the top row of the window is drawableHeight - 1.
Vector2 FromWindow(const WindowMetrics& m, float x, float y) {
    // At scale 2 with a 1080 x 1920 drawable, the window point (10, 0) becomes (20, 1919) and
    // (270, 480) becomes (540, 959).
    return {x * ScaleX(m), static_cast<float>(m.drawableHeight - 1) - y * ScaleY(m)};
}

// Touch coordinates are fractions of the window.
Vector2 FromTouch(const WindowMetrics& m, float x, float y) {
    // On a 1080 x 1920 drawable the touch (0.5, 0.25) becomes (540, 1440): a quarter down from the
    // top is three quarters up from the bottom.
    return {x * m.drawableWidth, (1 - y) * m.drawableHeight};
}

MouseButton TranslateButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return MouseButton::Other;
    }
}

WindowEvent Make(WindowEvent::Type type) {
    WindowEvent e;
    e.type = type;
    return e;
}

}  // namespace

Key TranslateKey(SDL_Keycode key) {
    // The three range cases work by offset, so the letters, digits and F keys in Key must stay
    // contiguous and in order. SDLK_c is 2 past SDLK_a and so gives Key::A + 2, which is Key::C.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Unknown;
    }
}

std::optional<WindowEvent> TranslateEvent(const SDL_Event& ev, const WindowMetrics& m) {
    using T = WindowEvent::Type;
    switch (ev.type) {
        case SDL_QUIT: return Make(T::Quit);
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: return Make(T::FocusGained);
                case SDL_WINDOWEVENT_FOCUS_LOST: return Make(T::FocusLost);
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    WindowEvent e = Make(T::Resized);
                    // The size comes from the metrics because the event itself carries window
                    // units, not drawable pixels.
                    e.width = m.drawableWidth;
                    e.height = m.drawableHeight;
                    return e;
                }
                default: return std::nullopt;
            }
        case SDL_KEYDOWN: {
            WindowEvent e = Make(T::KeyDown);
            // A key without a mapping is still reported, as KeyDown with Key::Unknown.
            e.key = TranslateKey(ev.key.keysym.sym);
            e.repeat = ev.key.repeat != 0;
            return e;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            WindowEvent e = Make(ev.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp);
            e.button = TranslateButton(ev.button.button);
            e.position = FromWindow(m, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            e.fromTouch = ev.button.which == SDL_TOUCH_MOUSEID;
            return e;
        }
        case SDL_MOUSEMOTION: {
            WindowEvent e = Make(T::MouseMove);
            e.position = FromWindow(m, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            // A motion is a difference, so it is scaled and flipped but gets no offset from the
            // bottom edge: yrel = -5 at scale 2 gives +10, upwards.
            e.delta = {ev.motion.xrel * ScaleX(m), -ev.motion.yrel * ScaleY(m)};
            e.fromTouch = ev.motion.which == SDL_TOUCH_MOUSEID;
            return e;
        }
        case SDL_MOUSEWHEEL: {
            WindowEvent e = Make(T::MouseWheel);
            // With "natural" scrolling SDL reports reversed values and marks them as flipped;
            // undoing that keeps the sign tied to the wheel's direction.
            const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.delta = {ev.wheel.preciseX * flip, ev.wheel.preciseY * flip};
            e.fromTouch = ev.wheel.which == SDL_TOUCH_MOUSEID;
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            WindowEvent e = Make(ev.type == SDL_FINGERDOWN ? T::TouchDown : ev.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove);
            e.fingerId = static_cast<std::int64_t>(ev.tfinger.fingerId);
            e.position = FromTouch(m, ev.tfinger.x, ev.tfinger.y);
            // Finger motion is a fraction of the window as well, so it is multiplied by the
            // drawable size and not by the window scale.
            e.delta = {ev.tfinger.dx * m.drawableWidth, -ev.tfinger.dy * m.drawableHeight};
            return e;
        }
        // Key releases end here too: only presses have an event type.
        default: return std::nullopt;
    }
}

}  // namespace engine::detail
