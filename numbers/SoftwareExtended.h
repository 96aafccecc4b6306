// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The x87 80-bit extended format in software, for processors whose long
// double is another format (IEEE quadruple precision on arm64, a plain
// double with MSVC): a sign, a 15-bit exponent biased by 16383 and a 64-bit
// significand with an explicit integer bit. Every operation rounds its exact
// result once to a 64-bit significand, to nearest, ties to even, with the
// x87's gradual underflow (subnormals down to 2^-16445) and overflow to
// infinity, and marks an invalid operation with the x87's default NaN, so
// that each result is bit for bit what the x87 gives with its faults masked.
//
//   SoftwareExtended(1.0) / SoftwareExtended(3.0)
//       -> significand 0xAAAAAAAAAAAAAAAB, exponent 2^-2 (rounded up)
//   SoftwareExtended(0.0) / SoftwareExtended(0.0)   -> the default NaN
//   SoftwareExtended::Largest() * SoftwareExtended(2.0) -> infinity
//
// Needs a compiler with unsigned __int128 (GCC and Clang on 64-bit targets).

#include <cstdint>

namespace kvarnel {

#ifndef __SIZEOF_INT128__
#error "SoftwareExtended needs unsigned __int128"
#endif

class SoftwareExtended {
public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kMaxBiasedExponent = 0x7FFF; // infinities and NaNs

    constexpr SoftwareExtended() = default;
    explicit SoftwareExtended(double value);
    explicit SoftwareExtended(std::int32_t value);
    explicit SoftwareExtended(std::uint64_t value);

    // The value with these fields, as the x87 stores them.
    static constexpr SoftwareExtended FromFields(
        bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
    {
        SoftwareExtended x;
        x.negative_ = negative;
        x.exponent_ = biasedExponent;
        x.significand_ = significand;
        return x;
    }
    static SoftwareExtended Infinity(bool negative = false);
    static SoftwareExtended DefaultNaN();
    static SoftwareExtended Largest();

    bool negative() const { return negative_; }
    std::uint16_t biasedExponent() const { return exponent_; }
    std::uint64_t significand() const { return significand_; }

    bool isNaN() const;
    bool isInfinity() const;
    bool isFinite() const { return exponent_ != kMaxBiasedExponent; }
    bool isZero() const { return exponent_ == 0 && significand_ == 0; }

    // Rounded to a double, to nearest, ties to even, with the double's
    // subnormals; beyond the double range an infinity.
    double toDouble() const;
    // Rounded to an integer, to nearest, ties to even (rint).
    SoftwareExtended roundToInteger() const;
    // An integer value below 2^64, exactly.
    std::uint64_t toUInt64() const;

    friend SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b);
    friend SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b);
    friend SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b);
    friend SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b);
    friend SoftwareExtended operator-(SoftwareExtended a)
    {
        a.negative_ = !a.negative_;
        return a;
    }
    SoftwareExtended &operator*=(SoftwareExtended b) { return *this = *this * b; }
    SoftwareExtended &operator/=(SoftwareExtended b) { return *this = *this / b; }

    // Ordered as numbers; a NaN is equal to, less or greater than nothing.
    friend bool operator==(SoftwareExtended a, SoftwareExtended b);
    friend bool operator<(SoftwareExtended a, SoftwareExtended b);
    friend bool operator>(SoftwareExtended a, SoftwareExtended b) { return b < a; }
    friend bool operator<=(SoftwareExtended a, SoftwareExtended b) { return a < b || a == b; }
    friend bool operator>=(SoftwareExtended a, SoftwareExtended b) { return b <= a; }

private:
    bool negative_ = false;
    std::uint16_t exponent_ = 0;
    std::uint64_t significand_ = 0;
};

} // namespace kvarnel
