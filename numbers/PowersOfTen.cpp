#include "numbers/PowersOfTen.h"

#include <cmath>
#include <limits>

namespace kvarnel {

namespace {
#include "numbers/PowersOfTenTable.inc"
} // namespace

long double ScaleByPowerOfTen(long double x, int n)
{
    if (n == 0)
        return x;
    const unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    if (magnitude >= 5120) {
        const long double limit = n > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
        return std::copysign(limit, x);
    }
    const unsigned a = magnitude & 31;
    const unsigned b = (magnitude >> 5) & 15;
    const unsigned c = magnitude >> 9;
    if (n > 0) {
        x *= kPowersOfTenUnits[a];
        if (b != 0)
            x *= kPowersOfTenThirtyTwos[b];
        if (c != 0)
            x *= kPowersOfTenFiveTwelves[c];
    } else {
        x /= kPowersOfTenUnits[a];
        if (b != 0)
            x /= kPowersOfTenThirtyTwos[b];
        if (c != 0)
            x /= kPowersOfTenFiveTwelves[c];
    }
    return x;
}

} // namespace kvarnel
