// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An independent model of how numbers are read from fields and written to
// result labels, for the tests and fuzz targets to hold the number layer
// against. It follows the written algorithms step by step in MPFR's exactly
// rounded arithmetic: each operation that the number layer does with a
// 64-bit significand is one MPFR operation at 64 bits, with the exponent
// range and the subnormals of the x87 extended format, so each is rounded
// once, to nearest, ties to even; the powers of ten are computed afresh,
// not taken from the layer's table. It is slow and plain on purpose.
//
// The reader's grammar is not a scan that takes one character after
// another: the text is first cut into its parts (spaces, sign, integer
// digits, separator, fraction digits, exponent mark, exponent sign,
// exponent digits, spaces) and then judged as a whole, the exponent's
// stop at 500 included. The separator is assumed to be none of the
// grammar's other characters (a comma or a full stop in every test).
//
//   reference::FormatResult(1832016460647265.0, u',') == u"1,83201646064727E15"
//       (the 16th digit alone decides: a tie of the 16 digits rounds up)
//   reference::ReadDecimal(u"9007199254740993,0000000001", u',')
//       == { Value, 9007199254740992.0 }
//       (26 digits exceed a 64-bit significand: the final 1 is rounded away,
//        and the rest is a tie between two doubles, which goes to the even)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

struct ReadOutcome {
    enum Kind {
        Value, // read: `value`
        Refused, // the conversion error
        Overflow, // the overflow fault at the rounding to a double
    };
    Kind kind = Refused;
    double value = 0.0;
};

ReadOutcome ReadDecimal(std::u16string_view text, char16_t separator);

// The whole reader's grammar, cut into its parts (spaces, sign, prefix,
// digits) and judged whole: the significant digits of a decimal number must
// make a value within the 32-bit range with its sign, those of a
// hexadecimal one at most eight digits, taken as a two's-complement pattern
// and negated modulo 2^32 after a "-".
//
//   reference::ReadWhole(u"-$80000000") == -2147483648
//   reference::ReadWhole(u"00x1")       == nothing (a prefix after a digit)
std::optional<std::int32_t> ReadWhole(std::u16string_view text);

std::u16string FormatResult(double value, char16_t separator);

// An outcome as a test shows it: "value 0x1p+53", "refused", "overflow".
std::string Describe(const ReadOutcome &outcome);

} // namespace reference
