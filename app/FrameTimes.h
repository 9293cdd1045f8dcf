// The windowed run's frame times (the work of a frame, and the interval between frames), kept for
// the last few thousand frames and reported as medians and 95th percentiles for the page's tests
// and figures.
#pragma once
#include <string>
#include <vector>

class FrameTimes {
public:
    void Add(double workMs, double intervalMs);
    void Clear();
    // {"frames":N,"workMedianMs":..,"workP95Ms":..,"intervalMedianMs":..,"intervalP95Ms":..}
    std::string Json() const;

private:
    static constexpr std::size_t kKept = 4096;
    std::vector<double> work_, interval_;
    std::size_t next_ = 0;
    long long frames_ = 0;
};
