/*
 * Static access to the timing and run state of whichever engine is current at the moment of the
 * call; no value is copied here, and the real time since startup is measured apart from the
 * engine, on the steady clock.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Taken while the program's statics are initialised, so it does not depend on an engine existing.
const auto g_processStart = std::chrono::steady_clock::now();
}

float Time::deltaTime() { return Engine::Current().deltaTime(); }
// Narrowing costs precision in long runs: from 131072 s on, neighbouring floats lie 1/64 s apart.
float Time::time() { return static_cast<float>(Engine::Current().time()); }
double Time::timeAsDouble() { return Engine::Current().time(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
float Time::frameDuration() { return Engine::Current().frameDuration(); }
double Time::unscaledTime() { return Engine::Current().unscaledTime(); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
long long Time::frameCount() { return Engine::Current().frameCount(); }
float Time::realtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - g_processStart).count();
}

int Application::targetFrameRate() { return Engine::Current().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Engine::Current().targetFrameRate = fps; }
bool Application::isFocused() { return Engine::Current().focused(); }
void Application::Quit() { Engine::Current().RequestQuit(); }
bool Application::isQuitting() { return Engine::Current().quitRequested(); }

}  // namespace engine
