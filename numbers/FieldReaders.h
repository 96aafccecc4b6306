// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace kvarnel {

// Reads a decimal number from a field's text, with the decimal separator S. Spaces (and only
// U+0020) may stand before and after; one sign; integer digits; S and fraction digits; E or e, an
// optional sign and exponent digits (read only while the exponent is below 500). At least one digit
// or the separator must stand before the exponent. Examples with S = ',':
//
//   "0" -> 0        "05" -> 5       "2,5" -> 2.5     "," -> 0
//   "5," -> 5       ",5" -> 0.5     " 2,5 " -> 2.5   "1E3" -> 1000
//   "1E" -> 1       "-0" -> -0.0    "1E0000000005" -> 100000
//   "E3", "2,5,1", "2.5", "- 5", "", " ", "1E5000"  -> EConvertError
//   "1E1000" -> EOverflow (fits the extended range, not a double)
//   ",000…0001" (400 zeros) -> 0, no failure
//
// A refused text throws EConvertError "'<text>' is not a valid floating
// point value" with the text exactly as given.
double ReadDecimalField(std::u16string_view text, char16_t separator);

// The same with the regional decimal separator in force at the call.
double ReadDecimalField(std::u16string_view text);

// Reads a 32-bit signed whole number: leading spaces (not trailing ones), one
// sign, then decimal digits or a hexadecimal number with the prefix $, x, X,
// 0x or 0X. Hexadecimal takes up to eight significant digits as a
// two's-complement pattern.
//
//   "0" -> 0       " 40" -> 40      "-40" -> -40      "$1F" -> 31
//   "0x1F" -> 31   "$FFFFFFFF" -> -1   "-$1" -> -1   "$80000000" -> INT32_MIN
//   "2147483647" -> INT32_MAX     "-2147483648" -> INT32_MIN
//   "", "40 ", "40,5", "2147483648", "$100000000", "0x", "-" -> EConvertError
//
// A refused text throws EConvertError "'<text>' is not a valid integer value".
std::int32_t ReadWholeField(std::u16string_view text);

} // namespace kvarnel
