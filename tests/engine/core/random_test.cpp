/*
 * Checks that random draws repeat for a seed, that the two streams do not disturb each other, and
 * that ranges keep their bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

TEST(Random, SameSeedSameDrawsAndStreamsAreIndependent) {
    engine::random::SeedAll(42);
    int first[8];
    for (int& v : first) v = engine::random::Gameplay().Range(0, 1000);
    engine::random::SeedAll(42);
    for (int i = 0; i < 100; ++i) engine::random::Cosmetic().NextU32();  // a sparkle
    for (int v : first) EXPECT_EQ(engine::random::Gameplay().Range(0, 1000), v);
}

TEST(Random, RangesStayInsideTheirBounds) {
    engine::Rng rng(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        // The upper bound is excluded for integers, so this yields -3 to 3, while floats may reach
        // theirs. An empty or reversed range returns its lower argument.
        int v = rng.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawLow |= v == -3;
        sawHigh |= v == 3;
        float f = rng.Range(0.95f, 1.05f);
        ASSERT_GE(f, 0.95f);
        ASSERT_LE(f, 1.05f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 2), 5);
}

}  // namespace
