/*
 * Seeds the generator twice to show that one seed repeats the same value, then draws many times to
 * check the ends of each range.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace R = engine::Random;

TEST(Random, SeedRepeatsAndRangesHoldTheirEnds) {
    R::InitState(42);
    float first = R::value();
    R::InitState(42);
    EXPECT_EQ(R::value(), first);

    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        int a = R::Range(0, 3);  // end-exclusive
        ASSERT_GE(a, 0);
        ASSERT_LT(a, 3);
        int b = R::RangeInclusive(1, 3);
        ASSERT_GE(b, 1);
        ASSERT_LE(b, 3);
        sawMin |= b == 1;
        sawMax |= b == 3;
        float f = R::Fraction();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
        float v = R::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        float r = R::Range(-2.f, 2.f);
        ASSERT_GE(r, -2.f);
        ASSERT_LE(r, 2.f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // A range with nothing in it gives back its first argument, whether it is empty as (5, 5) or
    // reversed as (5, 4).
    EXPECT_EQ(R::Range(5, 5), 5);
    EXPECT_EQ(R::RangeInclusive(5, 4), 5);
}
