// The run's frame-time report (--stats): times each frame of the run loop, keeps them by scene
// and prints the FRAMES lines (and the memory the process holds) when asked and at exit.
#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "engine/core/FrameStats.h"

namespace engine {
class Engine;
}

class FrameReport {
public:
    using Print = std::function<void(const std::string&)>;
    // `eachScene`: also print the memory line as each scene opens (--stats).
    FrameReport(Print print, bool eachScene);

    void BeginFrame();
    void EndFrame(engine::Engine& engine);  // records the frame under the scene it ended in
    void PrintSoFar() const;                // the FRAMES lines so far, then the memory line
    // The whole run so far as one JSON object, for the browser page's figures:
    // {"frames":N,"medianMs":..,"p95Ms":..,"p99Ms":..,"worstMs":..,"over33":N}
    std::string Json() const;

    const engine::FrameStats& stats() const { return stats_; }
    double lastFrameMs() const { return lastFrameMs_; }

private:
    Print print_;
    engine::FrameStats stats_;
    std::chrono::steady_clock::time_point frameStart_;
    bool eachScene_;
    double lastFrameMs_ = 0;
    std::string lastScene_;
};

// Resident and peak memory of this process in MiB; -1 where the system does not tell.
struct ProcessMemory {
    double residentMiB = -1;
    double peakMiB = -1;
    static ProcessMemory Read();
    std::string Describe() const;  // "rss=123.4MB peak=130.0MB"
};
