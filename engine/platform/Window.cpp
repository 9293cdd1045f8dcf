/*
 * Creates an SDL window with a GL context and serves events, buffer swaps and mode changes on it.
 * Create starts SDL video, tries a list of context configurations until one works, and hands the
 * result to a Window that owns it through SdlWindowState. That state pairs one SDL video start
 * with one quit, so an early return or the Window's destructor releases everything. PollEvent
 * passes SDL events through detail::TranslateEvent together with the current window sizes. Sizes
 * are asked from SDL on each call, while the fullscreen flag and the sample count are remembered.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/detail/SdlEvents.h"

namespace engine {

namespace detail {

struct SdlWindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool fullscreen = false;
    int samples = 0;
    bool gles = false;

    // Goes from the inside out: the context belongs to the window and both need the video
    // subsystem. Either pointer may still be null when Create gives up early. SDL counts subsystem
    // starts, so the quit only drops this window's own reference.
    ~SdlWindowState() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The two sizes differ on high-density screens: a 540 x 960 window at scale 2 has a 1080 x
    // 1920 drawable.
    WindowMetrics Metrics() const {
        WindowMetrics m;
        SDL_GetWindowSize(window, &m.windowWidth, &m.windowHeight);
        SDL_GL_GetDrawableSize(window, &m.drawableWidth, &m.drawableHeight);
        return m;
    }
};

}  // namespace detail

namespace {

struct ContextAttempt {
    bool gles;
    int samples;
};

// SDL reads these attributes when the window and context are created, so they must be set before
// both. The reset keeps values of a failed attempt from leaking into the next one.
void SetAttributes(const ContextAttempt& a) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Zero samples also switches the multisample buffer off, which makes the plain fallback
    // attempt less demanding than the first.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<Window> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // The video driver is chosen when the subsystem first starts. If it already runs, the hints
    // below could not change it, so they are set only for a fresh start.
    const bool videoRunning = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    const bool forceOffscreen = options.offscreen && !videoRunning;
    if (forceOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // On X11, GL through EGL opens the driver without the trial window and context that GLX makes
    // first: a good part of the start-up on a software driver. GLX follows where EGL fails; a value
    // of SDL_VIDEO_X11_FORCE_EGL in the environment decides alone.
    const bool eglFirst = !videoRunning && !SDL_GetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
    if (eglFirst) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (forceOffscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // later windows choose for themselves
    if (started != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    // From here on the state owns the video reference taken above, so each later failure return
    // gives it back through the destructor.
    auto state = std::make_unique<detail::SdlWindowState>();
    const char* driver = SDL_GetCurrentVideoDriver();
    // Records the driver that really runs, not the one asked for: a normal window also counts as
    // offscreen when SDL picked that driver.
    state->offscreen = driver && std::string(driver) == "offscreen";
    if (options.offscreen && !state->offscreen)
        return fail(std::string("offscreen window asked for, but SDL video already runs on ") + (driver ? driver : "?"));

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Desktop GL first, then GL ES (phones, some VMs); multisampling is dropped before giving up.
    std::vector<ContextAttempt> attempts;
    // With msaaSamples = 4 the order is GL with 4, GL with 0, ES with 4, ES with 0; with 0
    // requested only the two plain attempts remain.
    for (bool gles : {false, true}) {
        if (options.msaaSamples > 0) attempts.push_back({gles, options.msaaSamples});
        attempts.push_back({gles, 0});
    }
    std::string lastError;
    // Leaves window and context both set on success and both null on failure, so it can be run a
    // second time. lastError keeps the reason of the latest failed attempt only.
    auto makeWindowAndContext = [&] {
        for (const ContextAttempt& attempt : attempts) {
            SetAttributes(attempt);
            state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             options.width, options.height, flags);
            if (!state->window) {
                lastError = std::string("window: ") + SDL_GetError();
                continue;
            }
            state->context = SDL_GL_CreateContext(state->window);
            if (state->context) {
                state->gles = attempt.gles;
                return;
            }
            lastError = std::string("GL context: ") + SDL_GetError();
            // The window goes too, since its pixel format was chosen from this attempt's
            // attributes and the next attempt needs another.
            SDL_DestroyWindow(state->window);
            state->window = nullptr;
        }
    };
    makeWindowAndContext();
    if (!state->context && eglFirst && driver && std::string(driver) == "x11") {
        // No GL through EGL here: start the video again with GLX.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // eglFirst means the video was not running before this call, so the quit above really
        // stopped it. The hint stays at "0" afterwards, so a later Create finds a value and does
        // not try EGL first.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
        makeWindowAndContext();
    }
    if (!state->context) return fail(lastError);

    SDL_GL_MakeCurrent(state->window, state->context);
    // Asks the context what it was given, which may differ from the request; this query needs the
    // context to be current.
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &state->samples);
    state->fullscreen = options.fullscreen && !options.offscreen;
    if (options.vsync && !state->offscreen) {
        // Interval -1 swaps late frames at once instead of waiting for the next refresh; SDL
        // returns nonzero where the driver lacks it, and plain vsync is used.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive where offered
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<detail::SdlWindowState> state) : state_(std::move(state)) {}
// Defined here because the unique_ptr can delete SdlWindowState only where that type is complete;
// the header just declares it.
Window::~Window() = default;

// Skips events that translate to nothing, so false means the queue is empty and not that an event
// was ignored. Window events of other SDL windows are taken off the queue and dropped. Metrics are
// read anew for each event, so positions fit the size at the time of polling.
bool Window::PollEvent(WindowEvent& out) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_WINDOWEVENT && ev.window.windowID != SDL_GetWindowID(state_->window)) continue;
        if (auto translated = detail::TranslateEvent(ev, state_->Metrics())) {
            out = *translated;
            return true;
        }
    }
    return false;
}

void Window::Swap() { SDL_GL_SwapWindow(state_->window); }
void Window::MakeCurrent() { SDL_GL_MakeCurrent(state_->window, state_->context); }
int Window::drawableWidth() const { return state_->Metrics().drawableWidth; }
int Window::drawableHeight() const { return state_->Metrics().drawableHeight; }

void Window::SetFullscreen(bool on) {
    if (state_->offscreen || on == state_->fullscreen) return;
    if (SDL_SetWindowFullscreen(state_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::Log(std::string("WINDOW: fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    // Changed only after SDL agreed, so a failed switch leaves the old mode recorded and can be
    // tried again.
    state_->fullscreen = on;
}

bool Window::fullscreen() const { return state_->fullscreen; }
void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(state_->window, title.c_str()); }
void Window::SetSize(int width, int height) {
    if (!state_->fullscreen && width > 0 && height > 0) SDL_SetWindowSize(state_->window, width, height);
}
bool Window::offscreen() const { return state_->offscreen; }
int Window::msaaSamples() const { return state_->samples; }

// Gives text such as "video x11, GL 3.3 core, 540x960 px, 4x MSAA". The GL part names the
// configuration that was requested successfully, not the version the driver reports.
std::string Window::Describe() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    const detail::WindowMetrics m = state_->Metrics();
    return std::string("video ") + (driver ? driver : "?") + ", " + (state_->gles ? "GL ES 3.0" : "GL 3.3 core") +
           ", " + std::to_string(m.drawableWidth) + "x" + std::to_string(m.drawableHeight) + " px, " +
           std::to_string(state_->samples) + "x MSAA";
}

}  // namespace engine
