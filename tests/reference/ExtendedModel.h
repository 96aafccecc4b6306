// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The x87 extended format and the double in MPFR's terms, for the models of
// this folder: a number of 64 bits whose operations are each rounded once,
// to nearest, ties to even, within the extended exponent range and with its
// subnormals, and the rounding of such a number to a double.
//
// MPFR's significands lie in [1/2, 1): the largest extended value is below
// 2^16384 and its least subnormal is 2^-16445 = 1/2 * 2^-16444; a double is
// below 2^1024 and its least subnormal is 2^-1074.

#include <mpfr.h>

#include <optional>

namespace reference::model {

constexpr mpfr_prec_t kExtendedBits = 64;
constexpr mpfr_exp_t kExtendedMaxExponent = 16384;
constexpr mpfr_exp_t kExtendedMinExponent = -16444;
constexpr mpfr_prec_t kDoubleBits = 53;
constexpr mpfr_exp_t kDoubleMaxExponent = 1024;
constexpr mpfr_exp_t kDoubleMinExponent = -1073;

// An MPFR number that cleans up after itself; +0 to begin with.
class Number {
public:
    explicit Number(mpfr_prec_t bits = kExtendedBits);
    ~Number();
    Number(const Number &) = delete;
    Number &operator=(const Number &) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// MPFR's exponent range for the operations inside the scope.
class ExponentRange {
public:
    ExponentRange(mpfr_exp_t min, mpfr_exp_t max);
    ~ExponentRange();
    ExponentRange(const ExponentRange &) = delete;
    ExponentRange &operator=(const ExponentRange &) = delete;

private:
    mpfr_exp_t min_, max_;
};

// The extended exponent range, which every operation of a model runs in.
class ExtendedRange : public ExponentRange {
public:
    ExtendedRange()
        : ExponentRange(kExtendedMinExponent, kExtendedMaxExponent)
    {
    }
};

// Finishes one operation of the extended format: a result below the normal
// range loses the bits that a subnormal has no room for, in the same single
// rounding (MPFR's ternary value undoes the first).
void Finish(mpfr_ptr x, int ternary);

// The extended value rounded once to a double, or nothing when it lies
// beyond the double range; one too small becomes a subnormal or zero.
std::optional<double> StoreAsDouble(mpfr_ptr x);

} // namespace reference::model
