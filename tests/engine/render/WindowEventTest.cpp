/*
 * Feeds hand-made SDL events to TranslateEvent and checks the WindowEvent that comes out:
 * positions counted from the top-left become drawable pixels counted from the bottom-left, and
 * keys, focus, quit and resize become engine values. The translation needs only the event and the
 * window's metrics, so those tests open no window. The last test opens an offscreen one and
 * follows an event through SDL's queue to PollEvent.
 */
#include <gtest/gtest.h>

#include "engine/platform/Window.h"
#include "engine/platform/detail/SdlEvents.h"

using namespace engine;
using engine::detail::TranslateEvent;
using engine::detail::WindowMetrics;

namespace {

// A 540 x 960 window on a screen of twice the density.
const WindowMetrics kHiDpi{540, 960, 1080, 1920};

// Fields not set here stay zero. A `which` of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID
// marks a click that SDL made from a touch.
SDL_Event SdlMouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

}  // namespace

TEST(WindowEvents, MousePositionsBecomeDrawablePixelsCountedFromTheBottom) {
    auto down = TranslateEvent(SdlMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), kHiDpi);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, WindowEvent::Type::MouseDown);
    EXPECT_EQ(down->button, engine::MouseButton::Left);
    EXPECT_EQ(down->position, (Vector2{0, 1919}));  // the top-left corner is high up

    // Window units double to pixels, and y counts down from the last row: 1919 - 959 * 2 = 1.
    auto up = TranslateEvent(SdlMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 270, 959), kHiDpi);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, WindowEvent::Type::MouseUp);
    EXPECT_EQ(up->button, engine::MouseButton::Right);
    EXPECT_EQ(up->position, (Vector2{540, 1}));

    auto synthetic = TranslateEvent(SdlMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), kHiDpi);
    EXPECT_TRUE(synthetic->fromTouch);
}

TEST(WindowEvents, MotionAndWheelArePositiveUpwards) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 10;
    motion.motion.xrel = 3;
    motion.motion.yrel = -4;  // SDL: moved up
    auto m = TranslateEvent(motion, kHiDpi);
    ASSERT_TRUE(m);
    // Doubled for the density, with y negated: 3 becomes 6 and -4 becomes 8.
    EXPECT_EQ(m->delta, (Vector2{6, 8}));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    // A flipped wheel reports its amounts with the sign reversed, so 1 has to come out as -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    auto w = TranslateEvent(wheel, kHiDpi);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->delta.y, -1);
}

TEST(WindowEvents, TouchesCarryTheirFingerAndPixelPosition) {
    struct Case {
        Uint32 sdlType;
        WindowEvent::Type type;
    };
    for (Case c : {Case{SDL_FINGERDOWN, WindowEvent::Type::TouchDown}, Case{SDL_FINGERMOTION, WindowEvent::Type::TouchMove},
                   Case{SDL_FINGERUP, WindowEvent::Type::TouchUp}}) {
        SDL_Event e{};
        e.type = c.sdlType;
        e.tfinger.fingerId = 7;
        e.tfinger.x = 0.25f;
        e.tfinger.y = 0.75f;
        e.tfinger.dy = 0.5f;
        auto t = TranslateEvent(e, kHiDpi);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->type, c.type);
        EXPECT_EQ(t->fingerId, 7);
        // Touch positions are fractions of the window: 0.25 * 1080 = 270, and 0.75 from the top is
        // 1920 - 1440 = 480, without the one-pixel step of a mouse position. The movement of 0.5
        // downwards becomes -960.
        EXPECT_EQ(t->position, (Vector2{270, 480}));
        EXPECT_EQ(t->delta.y, -960);
    }
}

TEST(WindowEvents, KeysFocusQuitAndResize) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    // Android's back key arrives as Escape. A key without a mapping still gives an event, with
    // Key::Unknown, rather than nothing.
    for (Case c : {Case{SDLK_F11, Key::F11}, Case{SDLK_F12, Key::F12}, Case{SDLK_ESCAPE, Key::Escape},
                   Case{SDLK_AC_BACK, Key::Escape}, Case{SDLK_q, Key::Q}, Case{SDLK_5, Key::Num5},
                   Case{SDLK_CAPSLOCK, Key::Unknown}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sym;
        auto k = TranslateEvent(e, kHiDpi);
        ASSERT_TRUE(k);
        EXPECT_EQ(k->key, c.key) << SDL_GetKeyName(c.sym);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(TranslateEvent(quit, kHiDpi)->type, WindowEvent::Type::Quit);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(TranslateEvent(window, kHiDpi)->type, WindowEvent::Type::FocusLost);
    window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event's own size fields are zero here, so the result shows that the size is taken from
    // the metrics.
    auto resized = TranslateEvent(window, kHiDpi);
    EXPECT_EQ(resized->width, 1080);
    EXPECT_EQ(resized->height, 1920);
    window.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(TranslateEvent(window, kHiDpi));
}

TEST(OffscreenWindow, OpensWithAGlContextAndDeliversPushedEvents) {
    WindowOptions options;
    options.offscreen = true;
    std::string error;
    auto window = Window::Create(options, &error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    EXPECT_TRUE(window->offscreen());
    EXPECT_EQ(window->drawableWidth(), 540);
    EXPECT_EQ(window->drawableHeight(), 960);
    WindowEvent drained;
    // Empties whatever opening the window has queued, so that the next event polled is the pushed
    // quit.
    while (window->PollEvent(drained)) {
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    WindowEvent event;
    ASSERT_TRUE(window->PollEvent(event));
    EXPECT_EQ(event.type, WindowEvent::Type::Quit);
    window->ToggleFullscreen();  // no display: stays windowed, no crash
    EXPECT_FALSE(window->fullscreen());
}
