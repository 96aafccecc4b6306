// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/SoftwareExtended.h"

#include <algorithm>
#include <cstring>

namespace kvarnel {

namespace {

// A GNU extension, which -Wpedantic would otherwise name.
__extension__ typedef unsigned __int128 U128;

constexpr std::uint64_t kIntegerBit = std::uint64_t { 1 } << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t { 1 } << 62;

// The extended format's least significant bit of a subnormal (and of the
// least normal) value: 2^-16445.
constexpr int kExtendedLeastBit = 1 - SoftwareExtended::kBias - 63;
constexpr int kDoubleLeastBit = -1074;

// A finite value as significand × 2^exponent.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Unpacked Unpack(SoftwareExtended x)
{
    const int biased = x.biasedExponent() == 0 ? 1 : x.biasedExponent();
    return { x.negative(), biased - SoftwareExtended::kBias - 63, x.significand() };
}

int BitLength(U128 value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0)
        return 128 - __builtin_clzll(high);
    const auto low = static_cast<std::uint64_t>(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// A significand of at most `bits` bits and the exponent of its last bit.
struct Rounded {
    U128 significand;
    int exponent;
};

// significand × 2^exponent, plus a part below its last bit that is not zero
// when `sticky` is set, rounded to nearest, ties to even, to `bits` bits
// whose last bit is at 2^leastBit or above. Callers keep at least two bits
// more than `bits` whenever they set `sticky`, so one rounding is exact.
Rounded Round(U128 significand, int exponent, bool sticky, int bits, int leastBit)
{
    const int length = BitLength(significand);
    const int last = std::max(exponent + length - bits, leastBit);
    const int shift = last - exponent;
    if (shift <= 0)
        return { significand << -shift, last };
    U128 kept = 0;
    U128 rest = significand;
    U128 half = 0;
    if (shift < 128) {
        kept = significand >> shift;
        rest = significand & ((U128 { 1 } << shift) - 1);
        half = U128 { 1 } << (shift - 1);
    } else if (shift == 128) {
        half = U128 { 1 } << 127;
    } else {
        return { 0, last }; // far below half of the last place
    }
    const bool up = rest > half || (rest == half && (sticky || (kept & 1)));
    if (up) {
        ++kept;
        if (kept == U128 { 1 } << bits)
            return { kept >> 1, last + 1 };
    }
    return { kept, last };
}

SoftwareExtended Pack(bool negative, U128 significand, int exponent, bool sticky = false)
{
    const Rounded r = Round(significand, exponent, sticky, 64, kExtendedLeastBit);
    const auto bits = static_cast<std::uint64_t>(r.significand);
    if (bits == 0)
        return SoftwareExtended::FromFields(negative, 0, 0);
    if ((bits & kIntegerBit) == 0) // a subnormal: its last bit is the least one
        return SoftwareExtended::FromFields(negative, 0, bits);
    const int biased = r.exponent + 63 + SoftwareExtended::kBias;
    if (biased >= SoftwareExtended::kMaxBiasedExponent)
        return SoftwareExtended::Infinity(negative);
    return SoftwareExtended::FromFields(negative, static_cast<std::uint16_t>(biased), bits);
}

SoftwareExtended Quieted(SoftwareExtended nan)
{
    return SoftwareExtended::FromFields(
        nan.negative(), nan.biasedExponent(), nan.significand() | kQuietBit);
}

// The x87's answer to an operation with a NaN operand: that NaN, quiet; of
// two, the one with the larger significand.
SoftwareExtended PropagatedNaN(SoftwareExtended a, SoftwareExtended b)
{
    if (a.isNaN() && b.isNaN())
        return Quieted((b.significand() | kQuietBit) > (a.significand() | kQuietBit) ? b : a);
    return Quieted(a.isNaN() ? a : b);
}

SoftwareExtended Add(SoftwareExtended a, SoftwareExtended b)
{
    if (a.isNaN() || b.isNaN())
        return PropagatedNaN(a, b);
    if (a.isInfinity() || b.isInfinity()) {
        if (a.isInfinity() && b.isInfinity() && a.negative() != b.negative())
            return SoftwareExtended::DefaultNaN();
        return a.isInfinity() ? a : b;
    }
    if (a.isZero() && b.isZero())
        return SoftwareExtended::FromFields(a.negative() && b.negative(), 0, 0);
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;

    Unpacked x = Unpack(a);
    Unpacked y = Unpack(b);
    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand))
        std::swap(x, y); // now |x| >= |y|
    // 62 spare bits below each significand: the sum stays below 2^127.
    const U128 larger = U128 { x.significand } << 62;
    U128 smaller = U128 { y.significand } << 62;
    const int distance = x.exponent - y.exponent;
    bool sticky = false;
    if (distance >= 128) {
        sticky = smaller != 0;
        smaller = 0;
    } else if (distance > 0) {
        sticky = (smaller & ((U128 { 1 } << distance) - 1)) != 0;
        smaller >>= distance;
    }
    const int exponent = x.exponent - 62;
    if (x.negative == y.negative)
        return Pack(x.negative, larger + smaller, exponent, sticky);
    // The lost part of the smaller one is taken away too: one unit less,
    // and something below it.
    const U128 difference = larger - smaller - (sticky ? 1 : 0);
    if (difference == 0 && !sticky)
        return SoftwareExtended::FromFields(false, 0, 0); // x - x = +0
    return Pack(x.negative, difference, exponent, sticky);
}

// A nonzero finite significand moved up until its integer bit is set.
Unpacked Normalized(Unpacked x)
{
    const int shift = __builtin_clzll(x.significand);
    x.significand <<= shift;
    x.exponent -= shift;
    return x;
}

// value × 2^exponent, which 64 bits hold exactly: no rounding to do.
SoftwareExtended FromUInt64(bool negative, std::uint64_t value, int exponent)
{
    if (value == 0)
        return SoftwareExtended::FromFields(negative, 0, 0);
    const int shift = __builtin_clzll(value);
    return SoftwareExtended::FromFields(negative,
        static_cast<std::uint16_t>(exponent + 63 - shift + SoftwareExtended::kBias),
        value << shift);
}

} // namespace

SoftwareExtended::SoftwareExtended(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool sign = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t { 1 } << 52) - 1);
    if (biased == 0x7FF) {
        // An infinity, or a NaN whose payload moves to the top as the x87's
        // load does.
        *this = FromFields(sign, kMaxBiasedExponent, kIntegerBit | (fraction << 11));
        return;
    }
    if (biased == 0 && fraction == 0) {
        *this = FromFields(sign, 0, 0);
        return;
    }
    if (biased == 0) { // a subnormal double is a normal extended value
        *this = FromUInt64(sign, fraction, -1074);
        return;
    }
    *this = FromFields(
        sign, static_cast<std::uint16_t>(biased - 1023 + kBias), kIntegerBit | (fraction << 11));
}

SoftwareExtended::SoftwareExtended(std::int32_t value)
{
    const bool sign = value < 0;
    const std::uint64_t magnitude = sign ? std::uint64_t { 0 } - static_cast<std::uint64_t>(value)
                                         : static_cast<std::uint64_t>(value);
    *this = FromUInt64(sign, magnitude, 0);
}

SoftwareExtended::SoftwareExtended(std::uint64_t value)
{
    *this = FromUInt64(false, value, 0);
}

SoftwareExtended SoftwareExtended::Infinity(bool negative)
{
    return FromFields(negative, kMaxBiasedExponent, kIntegerBit);
}

SoftwareExtended SoftwareExtended::DefaultNaN()
{
    // The x87's "real indefinite".
    return FromFields(true, kMaxBiasedExponent, kIntegerBit | kQuietBit);
}

SoftwareExtended SoftwareExtended::Largest()
{
    return FromFields(false, kMaxBiasedExponent - 1, ~std::uint64_t { 0 });
}

bool SoftwareExtended::isNaN() const
{
    return exponent_ == kMaxBiasedExponent && (significand_ & ~kIntegerBit) != 0;
}

bool SoftwareExtended::isInfinity() const
{
    return exponent_ == kMaxBiasedExponent && (significand_ & ~kIntegerBit) == 0;
}

double SoftwareExtended::toDouble() const
{
    std::uint64_t bits = negative_ ? std::uint64_t { 1 } << 63 : 0;
    if (!isFinite()) {
        bits |= std::uint64_t { 0x7FF } << 52;
        if (isNaN()) // the payload's top bits, quiet
            bits |= ((significand_ & ~kIntegerBit) >> 11) | (std::uint64_t { 1 } << 51);
    } else if (!isZero()) {
        const Unpacked x = Unpack(*this);
        const Rounded r = Round(x.significand, x.exponent, false, 53, kDoubleLeastBit);
        const auto significand = static_cast<std::uint64_t>(r.significand);
        if (significand & (std::uint64_t { 1 } << 52)) {
            const int biased = r.exponent + 1075;
            if (biased >= 0x7FF)
                bits |= std::uint64_t { 0x7FF } << 52;
            else
                bits |= (static_cast<std::uint64_t>(biased) << 52)
                    | (significand & ((std::uint64_t { 1 } << 52) - 1));
        } else {
            bits |= significand; // a subnormal double, or zero
        }
    }
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

SoftwareExtended SoftwareExtended::roundToInteger() const
{
    if (!isFinite() || isZero())
        return *this;
    const Unpacked x = Unpack(*this);
    if (x.exponent >= 0)
        return *this;
    const int shift = -x.exponent;
    if (shift > 64) // below one half
        return FromFields(negative_, 0, 0);
    const std::uint64_t kept = shift == 64 ? 0 : x.significand >> shift;
    const U128 rest = U128 { x.significand } & ((U128 { 1 } << shift) - 1);
    const U128 half = U128 { 1 } << (shift - 1);
    const bool up = rest > half || (rest == half && (kept & 1));
    const U128 integer = U128 { kept } + (up ? 1 : 0);
    if (integer == 0)
        return FromFields(negative_, 0, 0);
    return Pack(negative_, integer, 0);
}

std::uint64_t SoftwareExtended::toUInt64() const
{
    if (!isFinite() || isZero())
        return 0;
    const Unpacked x = Unpack(*this);
    if (x.exponent >= 0)
        return x.exponent >= 64 ? 0 : x.significand << x.exponent;
    return x.exponent <= -64 ? 0 : x.significand >> -x.exponent;
}

SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b)
{
    return Add(a, b);
}

SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b)
{
    if (b.isNaN())
        return PropagatedNaN(a, b);
    return Add(a, -b);
}

SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b)
{
    if (a.isNaN() || b.isNaN())
        return PropagatedNaN(a, b);
    const bool negative = a.negative() != b.negative();
    if (a.isInfinity() || b.isInfinity()) {
        if (a.isZero() || b.isZero())
            return SoftwareExtended::DefaultNaN();
        return SoftwareExtended::Infinity(negative);
    }
    if (a.isZero() || b.isZero())
        return SoftwareExtended::FromFields(negative, 0, 0);
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    return Pack(negative, U128 { x.significand } * y.significand, x.exponent + y.exponent);
}

SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b)
{
    if (a.isNaN() || b.isNaN())
        return PropagatedNaN(a, b);
    const bool negative = a.negative() != b.negative();
    if (a.isInfinity())
        return b.isInfinity() ? SoftwareExtended::DefaultNaN()
                              : SoftwareExtended::Infinity(negative);
    if (b.isInfinity())
        return SoftwareExtended::FromFields(negative, 0, 0);
    if (b.isZero())
        return a.isZero() ? SoftwareExtended::DefaultNaN() : SoftwareExtended::Infinity(negative);
    if (a.isZero())
        return SoftwareExtended::FromFields(negative, 0, 0);
    const Unpacked x = Normalized(Unpack(a));
    const Unpacked y = Normalized(Unpack(b));
    // 65 or 66 bits of quotient and a sticky remainder: enough for one
    // correct rounding to 64.
    const U128 dividend = U128 { x.significand } << 64;
    U128 quotient = dividend / y.significand;
    U128 remainder = (dividend % y.significand) << 1;
    const bool nextBit = remainder >= y.significand;
    if (nextBit)
        remainder -= y.significand;
    quotient = (quotient << 1) | (nextBit ? 1 : 0);
    return Pack(negative, quotient, x.exponent - y.exponent - 65, remainder != 0);
}

bool operator==(SoftwareExtended a, SoftwareExtended b)
{
    if (a.isNaN() || b.isNaN())
        return false;
    if (a.isZero() && b.isZero())
        return true;
    return a.negative() == b.negative() && a.biasedExponent() == b.biasedExponent()
        && a.significand() == b.significand();
}

bool operator<(SoftwareExtended a, SoftwareExtended b)
{
    if (a.isNaN() || b.isNaN() || a == b)
        return false;
    if (a.isZero())
        return !b.negative();
    if (b.isZero())
        return a.negative();
    if (a.negative() != b.negative())
        return a.negative();
    const bool smallerMagnitude = a.biasedExponent() != b.biasedExponent()
        ? a.biasedExponent() < b.biasedExponent()
        : a.significand() < b.significand();
    return a.negative() ? !smallerMagnitude : smallerMagnitude;
}

} // namespace kvarnel
