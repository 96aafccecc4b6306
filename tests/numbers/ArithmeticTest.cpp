// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

using namespace kvarnel;

namespace {

// Values that the optimiser cannot see through, so every fault arises at run
// time (the software type is never folded).
template <typename T> T Opaque(T value)
{
    if constexpr (std::is_floating_point_v<T>) {
        volatile T copy = value;
        return copy;
    } else {
        return value;
    }
}

// The largest finite extended value: (2 - 2^-63) × 2^16383.
ExtendedFloat LargestExtended()
{
#if KVARNEL_USES_SOFTWARE_EXTENDED
    return SoftwareExtended::Largest();
#else
    return LDBL_MAX;
#endif
}

TEST(Arithmetic, KeepsSixtyFourBitsInsideAFormula)
{
    // 1 + 2^-60 is exact with a 64-bit significand and lost in a double.
    const Extended tiny(Opaque(std::ldexp(1.0, -60)));
    const Extended sum = Extended(1) + tiny;
    EXPECT_EQ((sum - Extended(1)).toDouble(), std::ldexp(1.0, -60));
}

TEST(Arithmetic, UsesTheWideExponentRangeInsideAFormula)
{
    // DBL_MAX * 10 / 100 overflows a double midway but not the extended range.
    const Extended big(Opaque(DBL_MAX));
    EXPECT_EQ((big * Extended(10) / Extended(100)).toDouble(), DBL_MAX / 10);
}

TEST(Arithmetic, RoundsToDoubleToNearestTiesToEven)
{
    // Between 1 and 1 + 2^-52, exact with 64 bits.
    const ExtendedFloat halfway = ExtendedFloat(1.0) + ExtendedFloat(std::ldexp(1.0, -53));
    EXPECT_EQ(Extended::FromRaw(Opaque(halfway)).toDouble(), 1.0);
    const ExtendedFloat above = ExtendedFloat(1.0) + ExtendedFloat(std::ldexp(1.0, -52))
        + ExtendedFloat(std::ldexp(1.0, -53));
    EXPECT_EQ(Extended::FromRaw(Opaque(above)).toDouble(), 1.0 + std::ldexp(1.0, -51));
}

TEST(Arithmetic, RaisesEachFaultWithItsMessage)
{
    const Extended zero(Opaque(0.0));
    const Extended one(Opaque(1.0));
    const Extended huge = Extended::FromRaw(Opaque(LargestExtended()));
    try {
        (void)(zero / zero);
        FAIL();
    } catch (const EInvalidOp &fault) {
        EXPECT_EQ(fault.message(), u"Invalid floating point operation");
    }
    try {
        (void)(one / zero);
        FAIL();
    } catch (const EZeroDivide &fault) {
        EXPECT_EQ(fault.message(), u"Floating point division by zero");
    }
    try {
        (void)(huge * huge);
        FAIL();
    } catch (const EOverflow &fault) {
        EXPECT_EQ(fault.message(), u"Floating point overflow");
    }
    EXPECT_THROW((void)((zero - one) / zero), EZeroDivide);
    EXPECT_THROW((void)(huge + huge), EOverflow);
    EXPECT_THROW((void)(zero - huge - huge), EOverflow);
}

TEST(Arithmetic, RaisesOverflowAtTheRoundingToDouble)
{
    const Extended big(Opaque(DBL_MAX));
    const Extended product = big * Extended(2); // fine inside the formula
    EXPECT_THROW(product.toDouble(), EOverflow);
    EXPECT_THROW((Extended(0) - product).toDouble(), EOverflow);
}

TEST(Arithmetic, UnderflowIsNoFault)
{
    const Extended tiny(Opaque(std::numeric_limits<double>::denorm_min()));
    EXPECT_EQ((tiny / Extended(4)).toDouble(), 0.0);
    EXPECT_EQ((tiny * Extended(3)).toDouble(), 3 * std::numeric_limits<double>::denorm_min());
    const Extended small(Opaque(DBL_MIN));
    EXPECT_EQ((small / Extended(1024)).toDouble(), DBL_MIN / 1024); // a subnormal double
}

TEST(Arithmetic, ResetRestoresRoundingAndClearsFlags)
{
    // WebAssembly has no floating-point environment to change: it always
    // rounds to nearest and keeps no flags.
#if defined(FE_UPWARD) && defined(FE_DIVBYZERO)
    std::fesetround(FE_UPWARD);
    std::feraiseexcept(FE_DIVBYZERO);
#endif
    ResetFloatingPointEnvironment();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ((Extended(Opaque(1.0)) / Extended(3)).toDouble(), 1.0 / 3.0);
}

} // namespace
