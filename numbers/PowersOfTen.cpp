#include "numbers/PowersOfTen.h"

#include <cmath>
#include <limits>

namespace kvarnel {

namespace {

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

SoftwareExtended Beyond(SoftwareExtended x, bool up)
{
    return up ? SoftwareExtended::Infinity(x.negative())
              : SoftwareExtended::FromFields(x.negative(), 0, 0);
}

#if KVARNEL_HAS_X87_LONG_DOUBLE
long double Beyond(long double x, bool up)
{
    return std::copysign(up ? std::numeric_limits<long double>::infinity() : 0.0L, x);
}
#endif

template <class Float, std::size_t Units, std::size_t ThirtyTwos, std::size_t FiveTwelves>
Float Scale(Float x, int n, const Float (&units)[Units], const Float (&thirtyTwos)[ThirtyTwos],
    const Float (&fiveTwelves)[FiveTwelves])
{
    if (n == 0)
        return x;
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

} // namespace

SoftwareExtended ScaleByPowerOfTen(SoftwareExtended x, int n)
{
    return Scale(x, n, software::kPowersOfTenUnits, software::kPowersOfTenThirtyTwos,
        software::kPowersOfTenFiveTwelves);
}

#if KVARNEL_HAS_X87_LONG_DOUBLE
long double ScaleByPowerOfTen(long double x, int n)
{
    return Scale(
        x, n, x87::kPowersOfTenUnits, x87::kPowersOfTenThirtyTwos, x87::kPowersOfTenFiveTwelves);
}
#endif

} // namespace kvarnel
