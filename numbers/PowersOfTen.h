#pragma once

#include "numbers/ExtendedFloat.h"

namespace kvarnel {

// x scaled by 10^n in the way the number reader and writer share: write
// |n| = a + 32*b + 512*c (a < 32, b < 16) and multiply (n > 0) or divide
// (n < 0) by 10^a, then 10^(32b), then 10^(512c), each a table constant held
// with a 64-bit significand. Each step rounds to a 64-bit significand.
// |n| >= 5120 gives infinity (n > 0) or zero (n < 0), keeping x's sign.
//
//   ScaleByPowerOfTen(ExtendedFloat(25), -1) == ExtendedFloat(2.5)
//   ScaleByPowerOfTen(ExtendedFloat(1), 4932) is finite, 4933 gives infinity
SoftwareExtended ScaleByPowerOfTen(SoftwareExtended x, int n);
#if KVARNEL_HAS_X87_LONG_DOUBLE
long double ScaleByPowerOfTen(long double x, int n);
#endif

} // namespace kvarnel
