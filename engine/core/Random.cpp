#include "engine/core/Random.h"

#include <chrono>

namespace engine {
namespace {

// SplitMix64 hands out the seeds: consecutive outputs are unrelated even for seeds 1, 2, 3...,
// which consecutive integers fed straight to the twisters would not guarantee.
class SeedSource {
public:
    void Reset(std::uint64_t state) { state_ = state; }
    std::uint32_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }

private:
    std::uint64_t state_ = 0;
};

std::uint64_t TimeSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32);
}

struct Defaults {
    SeedSource seeds;
    Random shared{0};
    Defaults() { Restart(TimeSeed()); }
    void Restart(std::uint64_t state) {
        seeds.Reset(state);
        shared = Random(seeds.Next());
    }
};

Defaults& Process() {
    static Defaults defaults;
    return defaults;
}

}  // namespace

Random::Random() : engine_(Process().seeds.Next()) {}

Random::Random(std::uint32_t seed) : engine_(seed) {}

int Random::Next(int minInclusive, int maxExclusive) {
    if (minInclusive >= maxExclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Draws past the last whole multiple of span are redrawn, so no value is favoured.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits fill a float's mantissa exactly, and 2^24 - 1 over 2^24 is still below 1.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

void Random::SetDefaultSeed(std::uint32_t seed) { Process().Restart(seed); }
void Random::SeedFromTime() { Process().Restart(TimeSeed()); }
int Random::Range(int minInclusive, int maxExclusive) { return Process().shared.Next(minInclusive, maxExclusive); }
float Random::RangeValue() { return Process().shared.Value(); }

}  // namespace engine
