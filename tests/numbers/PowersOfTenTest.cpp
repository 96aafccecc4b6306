#include "numbers/PowersOfTen.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kvarnel;

namespace {

TEST(PowersOfTen, SmallPowersAreExact)
{
    long double expected = 1.0L;
    for (int n = 0; n <= 27; ++n) {
        EXPECT_EQ(ScaleByPowerOfTen(1.0L, n), expected) << n;
        expected *= 10.0L;
    }
}

TEST(PowersOfTen, LargerPowersAreRoundedToSixtyFourBits)
{
    // The compiler rounds decimal long double literals correctly.
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 28), 1e28L);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 320), 1e320L);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 4608), 1e4608L);
}

TEST(PowersOfTen, ScalesDownByDividing)
{
    EXPECT_EQ(ScaleByPowerOfTen(25.0L, -1), 2.5L);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, -1), 1.0L / 10.0L);
    // Three divisions: 10^-545 = / 10^1 / 10^32 / 10^512.
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, -545), 1.0L / 1e1L / 1e32L / 1e512L);
}

TEST(PowersOfTen, ReachesTheEndsOfTheExtendedRange)
{
    EXPECT_TRUE(std::isfinite(ScaleByPowerOfTen(1.0L, 4932)));
    EXPECT_TRUE(std::isinf(ScaleByPowerOfTen(1.0L, 4933)));
    EXPECT_TRUE(std::isinf(ScaleByPowerOfTen(1.0L, 5120)));
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, -5120), 0.0L);
    EXPECT_EQ(ScaleByPowerOfTen(7.0L, 0), 7.0L);
}

} // namespace
