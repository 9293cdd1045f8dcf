/*
 * Keeps the latest frames' work times and intervals in two ring buffers that share one write
 * position, and reports their quantiles as JSON.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cstdio>

void FrameTimes::Add(double workMs, double intervalMs) {
    if (work_.size() < kKept) {
        work_.push_back(workMs);
        interval_.push_back(intervalMs);
    } else {
        // Once full, next_ is the oldest entry, so the newest frame replaces it.
        work_[next_] = workMs;
        interval_[next_] = intervalMs;
        next_ = (next_ + 1) % kKept;
    }
    ++frames_;
}

void FrameTimes::Clear() {
    work_.clear();
    interval_.clear();
    next_ = 0;
    frames_ = 0;
}

namespace {
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    // Rounds to the nearest rank: ten values at 0.95 give 8.55 + 0.5, so index 9. nth_element
    // reorders v, which is a copy, so the ring's order is untouched.
    const auto at = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}
}  // namespace

std::string FrameTimes::Json() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\":%lld,\"workMedianMs\":%.3f,\"workP95Ms\":%.3f,\"intervalMedianMs\":%.3f,"
                  "\"intervalP95Ms\":%.3f}",
                  frames_, Quantile(work_, 0.5), Quantile(work_, 0.95), Quantile(interval_, 0.5),
                  Quantile(interval_, 0.95));
    return buf;
}
