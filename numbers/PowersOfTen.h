// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/ExtendedFloat.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace kvarnel {

namespace powers_of_ten {

// The same table for each number type, from the same generated rows.
namespace software {
using PowerOfTen = SoftwareExtended;
#define KVARNEL_POWER(significand, biasedExponent, literal)                                        \
    SoftwareExtended::FromFields(false, biasedExponent, significand)
#include "numbers/PowersOfTenTable.inc"
#undef KVARNEL_POWER
} // namespace software

#if KVARNEL_HAS_X87_LONG_DOUBLE
namespace x87 {
using PowerOfTen = long double;
#define KVARNEL_POWER(significand, biasedExponent, literal) literal
#include "numbers/PowersOfTenTable.inc"
#undef KVARNEL_POWER
} // namespace x87
#endif

inline SoftwareExtended Beyond(SoftwareExtended x, bool up)
{
    return up ? SoftwareExtended::Infinity(x.negative())
              : SoftwareExtended::FromFields(x.negative(), 0, 0);
}

#if KVARNEL_HAS_X87_LONG_DOUBLE
inline long double Beyond(long double x, bool up)
{
    return std::copysign(up ? std::numeric_limits<long double>::infinity() : 0.0L, x);
}
#endif

template <class Float, std::size_t Units, std::size_t ThirtyTwos, std::size_t FiveTwelves>
Float ScaleInSteps(Float x, int n, const Float (&units)[Units],
    const Float (&thirtyTwos)[ThirtyTwos], const Float (&fiveTwelves)[FiveTwelves])
{
    const unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    if (magnitude >= 5120)
        return Beyond(x, n > 0);
    const unsigned a = magnitude & 31;
    const unsigned b = (magnitude >> 5) & 15;
    const unsigned c = magnitude >> 9;
    if (n > 0) {
        x *= units[a];
        if (b != 0)
            x *= thirtyTwos[b];
        if (c != 0)
            x *= fiveTwelves[c];
    } else {
        x /= units[a];
        if (b != 0)
            x /= thirtyTwos[b];
        if (c != 0)
            x /= fiveTwelves[c];
    }
    return x;
}

// |n| < 512, every double's case, is one or two factors and stays small
// enough to be inlined; the rest takes the steps.
template <class Float, std::size_t Units, std::size_t ThirtyTwos, std::size_t FiveTwelves>
inline Float Scale(Float x, int n, const Float (&units)[Units],
    const Float (&thirtyTwos)[ThirtyTwos], const Float (&fiveTwelves)[FiveTwelves])
{
    if (n == 0)
        return x;
    const unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    if (magnitude >= 512)
        return ScaleInSteps(x, n, units, thirtyTwos, fiveTwelves);
    const unsigned a = magnitude & 31;
    const unsigned b = magnitude >> 5;
    if (n > 0) {
        x *= units[a];
        if (b != 0)
            x *= thirtyTwos[b];
    } else {
        x /= units[a];
        if (b != 0)
            x /= thirtyTwos[b];
    }
    return x;
}

} // namespace powers_of_ten

// x scaled by 10^n in the way the number reader and writer share: write
// |n| = a + 32*b + 512*c (a < 32, b < 16) and multiply (n > 0) or divide
// (n < 0) by 10^a, then 10^(32b), then 10^(512c), each a table constant held
// with a 64-bit significand. Each step rounds to a 64-bit significand.
// |n| >= 5120 gives infinity (n > 0) or zero (n < 0), keeping x's sign.
//
//   ScaleByPowerOfTen(ExtendedFloat(25), -1) == ExtendedFloat(2.5)
//   ScaleByPowerOfTen(ExtendedFloat(1), 4932) is finite, 4933 gives infinity
//
// Inline, with the tables here: the reader and the writer mostly need one
// step, and a call around it would cost as much as the step.
inline SoftwareExtended ScaleByPowerOfTen(SoftwareExtended x, int n)
{
    using namespace powers_of_ten::software;
    return powers_of_ten::Scale(
        x, n, kPowersOfTenUnits, kPowersOfTenThirtyTwos, kPowersOfTenFiveTwelves);
}

#if KVARNEL_HAS_X87_LONG_DOUBLE
inline long double ScaleByPowerOfTen(long double x, int n)
{
    using namespace powers_of_ten::x87;
    return powers_of_ten::Scale(
        x, n, kPowersOfTenUnits, kPowersOfTenThirtyTwos, kPowersOfTenFiveTwelves);
}
#endif

} // namespace kvarnel
