#include "engine/platform/MainLoop.h"

#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

struct LoopState {
    std::function<bool()> frame;
    std::function<void()> finish;
};

void Tick(void* arg) {
    auto* state = static_cast<LoopState*>(arg);
    if (state->frame()) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<LoopState> owned(state);
    if (owned->finish) owned->finish();
}

}  // namespace

void RunMainLoop(std::function<bool()> frame, std::function<void()> finish) {
    // Paced by the browser (fps 0: every animation frame); the state is freed by the last tick.
    auto* state = new LoopState{std::move(frame), std::move(finish)};
    emscripten_set_main_loop_arg(Tick, state, 0, 1);
}

bool MainLoopReturns() { return false; }

#else

void RunMainLoop(std::function<bool()> frame, std::function<void()> finish) {
    while (frame()) {
    }
    if (finish) finish();
}

bool MainLoopReturns() { return true; }

#endif

}  // namespace engine
