// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kvarnel {

// Writes a double in the general form with 15 significant digits and the
// decimal separator S: plain digits while the decimal
// exponent X (10^(X-1) <= |v| < 10^X) lies in -3..15, the exponent form
// otherwise. The 18 leading digits are cut to 15 by looking at the 16th
// digit alone. Examples with S = ',':
//
//   0, -0.0 -> "0"             2.5 -> "2,5"        -2.5 -> "-2,5"
//   1.0/3 -> "0,333333333333333"      100.0/3 -> "33,3333333333333"
//   0.1 + 0.2 -> "0,3"         0.001 -> "0,001"    0.00001 -> "1E-5"
//   0.0000123 -> "1,23E-5"     999999999999999.4 -> "999999999999999"
//   999999999999999.6 -> "1E15"    1234567890123456 -> "1,23456789012346E15"
//   DBL_MAX -> "1,79769313486232E308"  the least subnormal -> "4,94065645841247E-324"
//   infinity -> "INF", NaN -> "NAN" (formulas never store either)
std::u16string FormatResult(double value, char16_t separator);

// The same with the regional decimal separator in force at the call.
std::u16string FormatResult(double value);

} // namespace kvarnel
