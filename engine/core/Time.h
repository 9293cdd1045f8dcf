// Frame timing of the running engine. Headless runs and tests step exactly 1/60 s a frame;
// the windowed run uses real time.
#pragma once

namespace engine {

class Time {
public:
    static float deltaTime();          // duration of the current frame in game time, seconds
    static float time();               // game seconds since the engine started, at this frame
    static double timeAsDouble();
    // Real time, whatever the time scale: what a player's wall-clock waits and on-screen ads use.
    static float unscaledDeltaTime();
    // What the frame really lasted, seconds: real time, and not cut short after a stall as the
    // two above are. For what must keep pace with the clock on the wall (a loading bar).
    static float frameDuration();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // see Engine::SetTimeScale
    static long long frameCount();     // frames started so far
    static float realtimeSinceStartup();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool isFocused();
    static void Quit();                // the run ends after this frame
    static bool isQuitting();
};

}  // namespace engine
