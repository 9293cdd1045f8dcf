#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

std::vector<int> Draws(Random& r, int count, int min = 0, int max = 1000000) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(r.Next(min, max));
    return out;
}

// The default seed source is process-wide; leave it unpredictable again, as at start-up.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::SeedFromTime(); }
};

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(12345), b(12345), c(12346);
    EXPECT_EQ(Draws(a, 50), Draws(b, 50));
    EXPECT_NE(Draws(a, 50), Draws(c, 50));
    Random d(7), e(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(d.Value(), e.Value());
}

// A switch to std::uniform_int_distribution (whose output differs between standard libraries)
// or to a modulo shortcut would change these numbers and make recorded runs unreproducible.
TEST_F(RandomTest, SequenceOfASeedIsFixedOnEveryPlatform) {
    Random r(5489);  // the twister's reference seed: first raw output 3499211612
    EXPECT_EQ(r.Next(0, 1000), 3499211612u % 1000);
    Random v(5489);
    EXPECT_EQ(v.Value(), static_cast<float>(3499211612u >> 8) / 16777216.0f);
}

TEST_F(RandomTest, DefaultSeedMakesEveryLaterGeneratorReproducible) {
    Random::SetDefaultSeed(42);
    Random first, second;
    const auto firstRun = std::vector{Draws(first, 20), Draws(second, 20)};
    const int sharedRun = Random::Range(0, 1000000);
    EXPECT_NE(firstRun[0], firstRun[1]) << "two generators of one run must not repeat each other";

    Random::SetDefaultSeed(42);
    Random again1, again2;
    EXPECT_EQ(Draws(again1, 20), firstRun[0]);
    EXPECT_EQ(Draws(again2, 20), firstRun[1]);
    EXPECT_EQ(Random::Range(0, 1000000), sharedRun);

    Random::SetDefaultSeed(43);
    Random other;
    EXPECT_NE(Draws(other, 20), firstRun[0]);
}

TEST_F(RandomTest, NextStaysWithinItsBounds) {
    Random r(1);
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1}, {0, 6}, {-3, 3}, {100, 199}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 1, INT_MAX}};
    for (const auto& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Next(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_EQ(r.Next(7, 3), 7);
    EXPECT_EQ(Random::Range(9, 9), 9);
}

TEST_F(RandomTest, NextIsUniformAcrossSmallAndAwkwardRanges) {
    Random r(2024);
    // The 6 sectors of the lucky wheel, and a span of 3 * 2^30 where taking 32 random bits modulo
    // the span would put half the draws, not a third, into the lower third.
    constexpr int kDraws = 60000;
    std::vector<int> sectors(6);
    for (int i = 0; i < kDraws; ++i) ++sectors[static_cast<std::size_t>(r.Next(0, 6))];
    for (int count : sectors) EXPECT_NEAR(count, kDraws / 6, kDraws / 6 * 0.05);

    const int lo = INT_MIN, hi = 1 << 30;  // span 2^31 + 2^30 = 3 * 2^30
    int lowerThird = 0;
    for (int i = 0; i < kDraws; ++i) lowerThird += r.Next(lo, hi) < lo + (1 << 30);
    EXPECT_NEAR(lowerThird, kDraws / 3, kDraws / 3 * 0.05);
}

TEST_F(RandomTest, ValueIsInTheHalfOpenUnitRange) {
    Random r(3);
    double sum = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

}  // namespace
}  // namespace engine
