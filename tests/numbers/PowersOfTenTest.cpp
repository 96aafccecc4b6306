// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/PowersOfTen.h"

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

std::ostream &operator<<(std::ostream &out, const ExtendedFields &f)
{
    return out << (f.negative ? "-" : "+") << std::hex << f.biasedExponent << ":" << f.significand
               << std::dec;
}

TEST(PowersOfTen, SmallPowersAreExact)
{
    ExtendedFloat expected = ExtendedFloat(1);
    for (int n = 0; n <= 27; ++n) {
        EXPECT_EQ(FieldsOf(ScaleByPowerOfTen(ExtendedFloat(1), n)), FieldsOf(expected)) << n;
        expected = expected * ExtendedFloat(10);
    }
}

// 10^28 and beyond need more than 64 bits: each is rounded to nearest
// (fields worked out in exact integer arithmetic).
TEST(PowersOfTen, LargerPowersAreRoundedToSixtyFourBits)
{
    const std::pair<int, ExtendedFields> cases[] = {
        { 28, { false, 0x405C, 0x813F3978F8940984u } },
        { 32, { false, 0x4069, 0x9DC5ADA82B70B59Eu } },
        { 320, { false, 0x4426, 0x81842F29F2CCE376u } },
        { 4608, { false, 0x7BCA, 0xAE3511626ED559F0u } },
    };
    for (const auto &[n, fields] : cases)
        EXPECT_EQ(FieldsOf(ScaleByPowerOfTen(ExtendedFloat(1), n)), fields) << n;
}

// Negative powers divide by the positive ones, each division rounded to 64
// bits (fields worked out in exact rational arithmetic, each step rounded to
// nearest, ties to even).
TEST(PowersOfTen, ScalesDownByDividing)
{
    EXPECT_EQ(ToDouble(ScaleByPowerOfTen(ExtendedFloat(25), -1)), 2.5);
    const std::pair<int, ExtendedFields> cases[] = {
        { -1, { false, 0x3FFB, 0xCCCCCCCCCCCCCCCDu } },
        // Three divisions: / 10^1 / 10^32 / 10^512.
        { -545, { false, 0x38EC, 0xBB4C2CD1D1FFA9EBu } },
    };
    for (const auto &[n, fields] : cases)
        EXPECT_EQ(FieldsOf(ScaleByPowerOfTen(ExtendedFloat(1), n)), fields) << n;
}

TEST(PowersOfTen, ReachesTheEndsOfTheExtendedRange)
{
    EXPECT_TRUE(IsFinite(ScaleByPowerOfTen(ExtendedFloat(1), 4932)));
    EXPECT_TRUE(IsInfinite(ScaleByPowerOfTen(ExtendedFloat(1), 4933)));
    EXPECT_TRUE(IsInfinite(ScaleByPowerOfTen(ExtendedFloat(1), 5120)));
    EXPECT_EQ(FieldsOf(ScaleByPowerOfTen(ExtendedFloat(1), -5120)), FieldsOf(ExtendedFloat(0)));
    EXPECT_EQ(FieldsOf(ScaleByPowerOfTen(-ExtendedFloat(1), -5120)), FieldsOf(-ExtendedFloat(0)));
    EXPECT_EQ(ToDouble(ScaleByPowerOfTen(ExtendedFloat(7), 0)), 7.0);
    // The least subnormal of the extended range, 2^-16445, lies near 3.6e-4951.
    EXPECT_FALSE(ScaleByPowerOfTen(ExtendedFloat(4), -4951) == ExtendedFloat(0));
    EXPECT_TRUE(ScaleByPowerOfTen(ExtendedFloat(1), -4952) == ExtendedFloat(0));
}

} // namespace
