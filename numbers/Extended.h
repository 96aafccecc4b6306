// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Extended: the arithmetic of every formula. Each operation is carried out
// with a 64-bit significand and the wide exponent range of the 80-bit
// extended format, rounding to nearest, ties to even; only the final result
// of a formula is rounded to a double, by toDouble().
//
// Faults are raised at the operation that causes them, never as a stored
// infinity or NaN:
//
//   Extended(0.0) / Extended(0.0)          -> throws EInvalidOp
//   Extended(1.0) / Extended(0.0)          -> throws EZeroDivide
//   Extended(1e308) * Extended(10)         -> 1e309, fine inside a formula
//   (Extended(1e308) * Extended(10)).toDouble() -> throws EOverflow
//   (Extended(1e-320) / Extended(1e10)).toDouble() -> 0, no fault
//
// Faults are found from the operands and the result, so no trap is unmasked
// and no signal is involved, and a compiler that folds an operation folds
// its check with it. The same rules hold over either number type of
// ExtendedFloat.h, which is how the x87 and the software one are compared.

#include "numbers/ExtendedFloat.h"
#include "numbers/Failures.h"

#include <cstdint>

namespace kvarnel {

template <class Float> class BasicExtended {
public:
    BasicExtended() = default;
    explicit BasicExtended(double value)
        : value_(value)
    {
    }
    explicit BasicExtended(std::int32_t value)
        : value_(value)
    {
    }

    // Adopts a value computed elsewhere in extended precision.
    static BasicExtended FromRaw(Float value)
    {
        BasicExtended e;
        e.value_ = value;
        return e;
    }

    // Rounds to a double, to nearest, ties to even. A value beyond the double
    // range throws EOverflow; one too small becomes a subnormal or zero.
    double toDouble() const
    {
        if (IsNaN(value_))
            throw EInvalidOp();
        const double rounded = ToDouble(value_);
        if (std::isinf(rounded))
            throw EOverflow();
        return rounded;
    }

    friend BasicExtended operator+(BasicExtended a, BasicExtended b)
    {
        return Checked(a.value_ + b.value_, a.value_, b.value_);
    }
    friend BasicExtended operator-(BasicExtended a, BasicExtended b)
    {
        return Checked(a.value_ - b.value_, a.value_, b.value_);
    }
    friend BasicExtended operator*(BasicExtended a, BasicExtended b)
    {
        return Checked(a.value_ * b.value_, a.value_, b.value_);
    }
    friend BasicExtended operator/(BasicExtended a, BasicExtended b)
    {
        if (b.value_ == Float(0)) {
            if (a.value_ == Float(0) || IsNaN(a.value_))
                throw EInvalidOp();
            throw EZeroDivide();
        }
        return Checked(a.value_ / b.value_, a.value_, b.value_);
    }

private:
    static BasicExtended Checked(Float result, Float a, Float b)
    {
        if (IsNaN(result))
            throw EInvalidOp();
        if (IsInfinite(result) && IsFinite(a) && IsFinite(b))
            throw EOverflow();
        return FromRaw(result);
    }

    Float value_ = Float(0);
};

using Extended = BasicExtended<ExtendedFloat>;

// Puts the floating-point unit into the state the formulas rely on: 64-bit
// significand, rounding to nearest, every status flag cleared. Called at
// start-up and after every fault. The formulas detect their faults from
// results, not from status flags, but a library loaded into the process (a
// plug-in, a platform theme, LibreOffice's UNO runtime) may change the
// precision or the rounding mode, and that is put right here. The software
// type needs no unit, but its conversions from and to double do.
void ResetFloatingPointEnvironment();

} // namespace kvarnel
