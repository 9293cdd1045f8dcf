// Tones to play and measures of what a loopback device rendered, shared by the audio tests.
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace audiotest {

constexpr int kRate = engine::AudioDevice::kLoopbackSampleRate;

// A mono float sine; a whole number of periods keeps loops free of clicks.
inline std::shared_ptr<engine::AudioClip> Sine(std::string name, double hz, double seconds, float amplitude = 0.5f) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * kRate));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    return engine::AudioClip::FromSamples(std::move(name), kRate, 1, std::move(samples));
}

inline float Peak(std::span<const float> s) {
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    return peak;
}

inline double Rms(std::span<const float> s) {
    if (s.empty()) return 0;
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

// Seconds from the first to the last sample louder than the threshold; 0 for silence.
inline double SoundingSeconds(std::span<const float> s, float threshold = 0.02f) {
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) <= threshold) continue;
        first = std::min(first, i);
        last = i;
    }
    return first > last ? 0.0 : static_cast<double>(last - first + 1) / kRate;
}

// Frequency of a tone from its upward zero crossings.
inline double ToneHz(std::span<const float> s) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return crossings * static_cast<double>(kRate) / static_cast<double>(s.size());
}

// The rendered span between two times, in seconds.
inline std::span<const float> Between(const std::vector<float>& s, double from, double to) {
    const auto a = std::min(s.size(), static_cast<std::size_t>(from * kRate));
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
    return std::span<const float>(s).subspan(a, b > a ? b - a : 0);
}

}  // namespace audiotest
