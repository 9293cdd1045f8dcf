// Random numbers that a run can reproduce. Each generator is a Mersenne Twister; one made
// without a seed takes the next seed of the process default seed source, so after
// SetDefaultSeed(N) (the "--seed N" option) every generator created later is the same in every
// run. The results depend only on the seed, not on the standard library in use.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    Random();                                    // seeded from the process default seed source
    explicit Random(std::uint32_t seed);

    int Next(int minInclusive, int maxExclusive);  // uniform; min >= max answers min
    float Value();                                 // uniform in [0, 1)

    // [SECTION] The process default
    static void SetDefaultSeed(std::uint32_t seed);  // reproducible sequence of seeds from here on
    static void SeedFromTime();                      // a fresh sequence (the start-up default)
    static int Range(int minInclusive, int maxExclusive);  // on the shared generator
    static float RangeValue();                             // [0, 1) on the shared generator

private:
    std::mt19937 engine_;
};

}  // namespace engine
