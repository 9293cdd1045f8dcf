/*
 * Keeps a slow-motion scale and a focus hold side by side and derives the engine's time scale from
 * both after each change. The hold wins without erasing the scale: at 0.25 a hold gives 0, and its
 * release gives 0.25 again.
 */
#include "Scripts/Focus/GameClock.h"

#include "engine/core/Engine.h"

namespace {

// Per engine, as tests run several engines one after another.
struct ClockState {
    float slowMotion = 1;
    bool focusHeld = false;
};

ClockState& State() { return engine::Engine::Current().Service<ClockState>(); }

void Apply() {
    const ClockState& s = State();
    engine::Engine::Current().SetTimeScale(s.focusHeld ? 0.0f : s.slowMotion);
}

}  // namespace

void GameClock::SetSlowMotion(float scale) {
    // Zero or a negative scale counts as normal speed; only the focus hold stops the clock.
    State().slowMotion = scale > 0 ? scale : 1;
    Apply();
}

void GameClock::SetFocusHeld(bool held) {
    State().focusHeld = held;
    Apply();
}

void GameClock::Reset() {
    State() = {};
    Apply();
}

float GameClock::SlowMotion() { return State().slowMotion; }
bool GameClock::FocusHeld() { return State().focusHeld; }
