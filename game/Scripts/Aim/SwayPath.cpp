#include "Scripts/Aim/SwayPath.h"

#include <cmath>

namespace {

// Cycles a second: slow enough to follow, no two in a simple ratio.
constexpr float kYawSlow = 0.23f, kYawFast = 0.61f;
constexpr float kPitchSlow = 0.17f, kPitchFast = 0.47f;
constexpr float kSlowShare = 0.7f;  // of each axis's swing; the fast sine adds the rest
constexpr float kTwoPi = 6.2831853f;

// A small mix of the seed (splitmix-style), so neighbouring seeds give unrelated phases.
std::uint32_t Mix(std::uint32_t x) {
    x += 0x9e3779b9u;
    x = (x ^ (x >> 16)) * 0x85ebca6bu;
    x = (x ^ (x >> 13)) * 0xc2b2ae35u;
    return x ^ (x >> 16);
}

}  // namespace

SwayPath::SwayPath(std::uint32_t seed) {
    std::uint32_t state = seed;
    for (float& phase : phase_) {
        state = Mix(state);
        phase = static_cast<float>(state % 10000u) / 10000.0f * kTwoPi;
    }
}

engine::Vector2 SwayPath::At(float t) const {
    auto axis = [t](float slow, float fast, float phaseSlow, float phaseFast) {
        return kSlowShare * std::sin(kTwoPi * slow * t + phaseSlow) + (1 - kSlowShare) * std::sin(kTwoPi * fast * t + phaseFast);
    };
    return {axis(kYawSlow, kYawFast, phase_[0], phase_[1]), axis(kPitchSlow, kPitchFast, phase_[2], phase_[3])};
}
