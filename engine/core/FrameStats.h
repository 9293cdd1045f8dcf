// Frame times of a run, kept by scene, for the frame-time report (`--stats`, the `stats`
// script verb). The run loop measures each frame's own work (input, the engine step and the
// swap; not the sleep that paces it) and records it under the scene that frame ended in.
// Every run records, so times are counted in buckets rather than kept one by one: a session
// of any length holds at most a few hundred kilobytes. Buckets are 0.01 ms wide up to 200 ms
// and 1 ms wide up to 10 s (longer frames count as 10 s); the worst frame and the count over
// budget are exact.
//
//   FrameStats stats;
//   stats.Record("GameScene", 18.2);
//   for (auto& line : stats.ReportLines()) puts(line.c_str());
//   // FRAMES: scene=GameScene n=1 median=18.2ms p95=18.2ms p99=18.2ms worst=18.2ms over33=0
//   // FRAMES: scene=all n=1 ...
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameStats {
public:
    static constexpr double kBudgetMs = 33.0;  // a frame over this is a visible hitch

    struct Summary {
        long long count = 0;
        double median = 0, p95 = 0, p99 = 0, worst = 0;  // milliseconds
        long long over33 = 0;                            // frames over kBudgetMs
    };

    void Record(std::string_view scene, double milliseconds);

    // One line per scene, in the order the scenes were first seen, then one for the whole run
    // (scene=all). Nothing when no frame was recorded.
    std::vector<std::string> ReportLines() const;
    Summary SceneSummary(std::string_view scene) const;
    Summary RunSummary() const;

    // Nearest-rank percentiles of a set of frame times, to the buckets' precision.
    static Summary Summarize(const std::vector<float>& milliseconds);
    static std::string FormatLine(std::string_view scene, const Summary& summary);

private:
    // Counts of frame times by bucket; the vectors grow only as far as the longest frame seen.
    struct Histogram {
        std::vector<std::uint32_t> fine;    // hundredths of a millisecond, below kFineLimit
        std::vector<std::uint32_t> coarse;  // whole milliseconds, kFineLimit and above
        long long count = 0, over33 = 0;
        double worst = 0;
        void Add(double milliseconds);
        void Merge(const Histogram& other);
        Summary Summarize() const;
    };
    struct Scene {
        std::string name;
        Histogram frames;
    };
    std::vector<Scene> scenes_;
};

}  // namespace engine
