// Frame timing of the running engine. Headless runs and tests step exactly 1/60 s a frame;
// the windowed run uses real time.
#pragma once

namespace engine {

class Time {
public:
    static float deltaTime();          // duration of the current frame, seconds
    static float time();               // seconds since the engine started, at this frame
    static double timeAsDouble();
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
