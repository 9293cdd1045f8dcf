/*
 * Sorts frame times into counting buckets per scene and reads medians and percentiles back out of
 * the counts. Record finds or creates the scene's histogram, and Add files the time as hundredths
 * of a millisecond or, for long frames, whole milliseconds. Summaries walk the buckets from short
 * to long until enough frames have been passed. The whole-run summary merges the scenes' counts
 * first, because percentiles of separate scenes cannot be combined afterwards.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr long long kFineLimit = 20000;    // 200 ms in hundredths
constexpr long long kCoarseLimit = 10000;  // 10 s in milliseconds, the last bucket

// The index must not be negative; Add ensures that by turning bad times into 0 first.
void Count(std::vector<std::uint32_t>& buckets, long long index) {
    if (static_cast<long long>(buckets.size()) <= index) buckets.resize(static_cast<size_t>(index) + 1, 0);
    ++buckets[static_cast<size_t>(index)];
}

void AddCounts(std::vector<std::uint32_t>& into, const std::vector<std::uint32_t>& from) {
    if (into.size() < from.size()) into.resize(from.size(), 0);
    for (size_t i = 0; i < from.size(); ++i) into[i] += from[i];
}

}  // namespace

void FrameStats::Histogram::Add(double milliseconds) {
    // NaN, infinite and negative times still count as a frame, of 0 ms, so the frame count stays
    // complete.
    if (!std::isfinite(milliseconds) || milliseconds < 0) milliseconds = 0;
    // 18.2 ms becomes index 1820. 199.996 ms rounds to 20000, which is past the fine range, so it
    // lands in coarse bucket 200.
    const long long hundredths = std::llround(std::min(milliseconds, 1e9) * 100);
    if (hundredths < kFineLimit)
        Count(fine, hundredths);
    else
        Count(coarse, std::min(std::llround(milliseconds), kCoarseLimit));
    ++count;
    if (milliseconds > kBudgetMs) ++over33;  // a frame of exactly the budget is not over it
    worst = std::max(worst, milliseconds);
}

void FrameStats::Histogram::Merge(const Histogram& other) {
    AddCounts(fine, other.fine);
    AddCounts(coarse, other.coarse);
    count += other.count;
    over33 += other.over33;
    worst = std::max(worst, other.worst);
}

FrameStats::Summary FrameStats::Histogram::Summarize() const {
    Summary s;
    s.count = count;
    s.over33 = over33;
    s.worst = worst;
    // The clamp in rank needs a count of at least 1, so an empty histogram leaves here with zeros.
    if (count == 0) return s;
    // Nearest rank: the smallest time that at least p of the frames do not exceed.
    auto rank = [&](double p) {
        // With 10 frames, p95 wants ceil(9.5) = 10, the longest frame's bucket; the median wants
        // the 5th.
        const long long wanted = std::clamp(static_cast<long long>(std::ceil(p * static_cast<double>(count))), 1LL, count);
        long long seen = 0;
        // Fine before coarse keeps the walk in ascending order of time, which the running total
        // relies on.
        for (size_t i = 0; i < fine.size(); ++i)
            if ((seen += fine[i]) >= wanted) return static_cast<double>(i) / 100;
        for (size_t i = 0; i < coarse.size(); ++i)
            if ((seen += coarse[i]) >= wanted) return static_cast<double>(i);
        return worst;
    };
    s.median = rank(0.50);
    s.p95 = rank(0.95);
    s.p99 = rank(0.99);
    return s;
}

void FrameStats::Record(std::string_view scene, double milliseconds) {
    // Scene changes are rare: the one just used is nearly always the last one.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        if (it->name == scene) {
            it->frames.Add(milliseconds);
            return;
        }
    scenes_.push_back({std::string(scene), {}});
    scenes_.back().frames.Add(milliseconds);
}

FrameStats::Summary FrameStats::Summarize(const std::vector<float>& milliseconds) {
    Histogram frames;
    for (float ms : milliseconds) frames.Add(ms);
    return frames.Summarize();
}

std::string FrameStats::FormatLine(std::string_view scene, const Summary& s) {
    char buffer[192];
    // The scene name is joined on outside the buffer, so its length cannot cut the figures short.
    std::snprintf(buffer, sizeof buffer, " n=%lld median=%.1fms p95=%.1fms p99=%.1fms worst=%.1fms over33=%lld",
                  s.count, s.median, s.p95, s.p99, s.worst, s.over33);
    return "FRAMES: scene=" + std::string(scene) + buffer;
}

FrameStats::Summary FrameStats::SceneSummary(std::string_view scene) const {
    for (const Scene& s : scenes_)
        if (s.name == scene) return s.frames.Summarize();
    return {};
}

FrameStats::Summary FrameStats::RunSummary() const {
    Histogram all;
    for (const Scene& s : scenes_) all.Merge(s.frames);
    return all.Summarize();
}

std::vector<std::string> FrameStats::ReportLines() const {
    std::vector<std::string> lines;
    // Without this an empty run would still print an "all" line of zeros.
    if (scenes_.empty()) return lines;
    for (const Scene& s : scenes_) lines.push_back(FormatLine(s.name, s.frames.Summarize()));
    lines.push_back(FormatLine("all", RunSummary()));
    return lines;
}

}  // namespace engine
