#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameStats::Record(std::string_view scene, double milliseconds) {
    if (!std::isfinite(milliseconds) || milliseconds < 0) milliseconds = 0;
    // Scene changes are rare: the one just used is nearly always the last one.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        if (it->name == scene) {
            it->frames.push_back(static_cast<float>(milliseconds));
            return;
        }
    scenes_.push_back({std::string(scene), {static_cast<float>(milliseconds)}});
}

FrameStats::Summary FrameStats::Summarize(std::vector<float>& ms) {
    Summary s;
    s.count = static_cast<long long>(ms.size());
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    // Nearest rank: the smallest time that at least p of the frames do not exceed.
    auto rank = [&](double p) {
        auto index = static_cast<long long>(std::ceil(p * static_cast<double>(ms.size()))) - 1;
        return static_cast<double>(ms[static_cast<size_t>(std::clamp(index, 0LL, s.count - 1))]);
    };
    s.median = rank(0.50);
    s.p95 = rank(0.95);
    s.p99 = rank(0.99);
    s.worst = ms.back();
    s.over33 = static_cast<long long>(ms.end() - std::upper_bound(ms.begin(), ms.end(), static_cast<float>(kBudgetMs)));
    return s;
}

std::string FrameStats::FormatLine(std::string_view scene, const Summary& s) {
    char buffer[192];
    std::snprintf(buffer, sizeof buffer, " n=%lld median=%.1fms p95=%.1fms p99=%.1fms worst=%.1fms over33=%lld",
                  s.count, s.median, s.p95, s.p99, s.worst, s.over33);
    return "FRAMES: scene=" + std::string(scene) + buffer;
}

FrameStats::Summary FrameStats::SceneSummary(std::string_view scene) const {
    for (const Scene& s : scenes_)
        if (s.name == scene) {
            std::vector<float> copy = s.frames;
            return Summarize(copy);
        }
    return {};
}

FrameStats::Summary FrameStats::RunSummary() const {
    std::vector<float> all;
    for (const Scene& s : scenes_) all.insert(all.end(), s.frames.begin(), s.frames.end());
    return Summarize(all);
}

std::vector<std::string> FrameStats::ReportLines() const {
    std::vector<std::string> lines;
    if (scenes_.empty()) return lines;
    for (const Scene& s : scenes_) lines.push_back(FormatLine(s.name, SceneSummary(s.name)));
    lines.push_back(FormatLine("all", RunSummary()));
    return lines;
}

}  // namespace engine
