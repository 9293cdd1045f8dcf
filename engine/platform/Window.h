// The desktop window with its GL context (SDL2), or a hidden offscreen one for screenshots in CI.
// Portrait 540 x 960 by default. A failure to start SDL or GL is returned as text, never a crash.
#pragma once
#include <memory>
#include <string>

#include "engine/platform/WindowEvent.h"

namespace engine {

namespace detail {
struct SdlWindowState;
}

struct WindowOptions {
    std::string title = "Sniper";
    int width = 540;   // window units; the drawable may be larger on high-density screens
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    bool offscreen = false;  // SDL's offscreen driver: GL through EGL, no display needed
    bool vsync = true;
    int msaaSamples = 4;     // asked for; without support the window has none
};

class Window {
public:
    // nullptr with the reason in *error when SDL, the window or a GL 3.3 / ES 3.0 context fails.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // [Events] One event per call, false once the queue is empty.
    bool PollEvent(WindowEvent& event);

    // [Frames]
    void Swap();
    void MakeCurrent();
    int drawableWidth() const;
    int drawableHeight() const;

    // [Mode]
    void SetFullscreen(bool on);
    bool fullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    void SetTitle(const std::string& title);
    void SetSize(int width, int height);  // window units; ignored in fullscreen

    bool offscreen() const;
    int msaaSamples() const;  // what the context got
    std::string Describe() const;  // driver, context and samples, for the log

private:
    explicit Window(std::unique_ptr<detail::SdlWindowState> state);
    std::unique_ptr<detail::SdlWindowState> state_;
};

}  // namespace engine
