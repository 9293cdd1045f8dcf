// The run's frame-time report (--stats): times each frame of the run loop, keeps them by scene
// and prints the FRAMES lines (and the memory the process holds) when asked and at exit. The
// slowest frames are kept with where their time went, so that a hitch can be traced to its cause:
//   SLOWEST: scene=GameScene frame=812 ms=41.2 step=30.1 draw=28.0 build=3.2 swap=11.0 uploads=2
// (step: the engine's frame, draw: the part of it that built and sent the picture, build: of
// that, collecting the scene and the overlay's quads, swap: the window's swap, which waits for
// the driver to finish drawing).
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameStats.h"

namespace engine {
class Engine;
}

class FrameReport {
public:
    using Print = std::function<void(const std::string&)>;
    // `eachScene`: as each scene opens (--stats), also print when its first frame ended, counted
    // from the process's start, and the memory:
    //   OPENED: scene=StartScene at=2.131s
    //   MEMORY: scene=StartScene rss=132.4MB peak=135.9MB
    FrameReport(Print print, bool eachScene);

    // Start-up as the player meets it (with `eachScene`), printed once, at the end of the first
    // frame after which `interactive` holds (the menu takes presses):
    //   STARTUP: window=0.131s shown=0.224s interactive=2.102s
    // window: the window and its GL context are made; shown: the first frame is on screen.
    void WatchStartUp(std::function<bool()> interactive);
    void NoteWindowOpened(double secondsSinceProcessStart);

    void BeginFrame();
    void StepDone();                        // the engine's step is over; the swap follows
    void EndFrame(engine::Engine& engine);  // records the frame under the scene it ended in
    void PrintSoFar() const;                // the FRAMES lines so far, then the memory line
    // The whole run so far as one JSON object, for the browser page's figures:
    // {"frames":N,"medianMs":..,"p95Ms":..,"p99Ms":..,"worstMs":..,"over33":N}
    std::string Json() const;

    const engine::FrameStats& stats() const { return stats_; }
    double lastFrameMs() const { return lastFrameMs_; }

    struct SlowFrame {
        std::string scene;
        long long frame = 0;
        double ms = 0, stepMs = 0, drawMs = 0, buildMs = 0, swapMs = 0;
        int uploads = 0;  // meshes and pictures sent to the driver in that frame
    };
    static constexpr int kSlowestKept = 8;
    const std::vector<SlowFrame>& slowest() const { return slowest_; }  // slowest first

private:
    void KeepIfSlow(SlowFrame frame);
    void ReportStartUp();

    Print print_;
    engine::FrameStats stats_;
    std::chrono::steady_clock::time_point frameStart_, stepDone_;
    bool stepMarked_ = false;
    std::vector<SlowFrame> slowest_;
    bool eachScene_;
    double lastFrameMs_ = 0;
    std::string lastScene_;
    std::function<bool()> interactive_;
    double windowAt_ = -1, shownAt_ = -1;
};

// Seconds since this process was started by the system (where it does not tell: since the
// program's own start-up code ran).
double SecondsSinceProcessStart();

// Resident and peak memory of this process in MiB; -1 where the system does not tell.
struct ProcessMemory {
    double residentMiB = -1;
    double peakMiB = -1;
    static ProcessMemory Read();
    std::string Describe() const;  // "rss=123.4MB peak=130.0MB"
};
