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
// its check with it.

#include <cstdint>
#include <limits>

namespace kvarnel {

static_assert(
    std::numeric_limits<long double>::digits == 64, "long double must have a 64-bit significand");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
    "long double must have the 15-bit extended exponent");

class Extended {
public:
    constexpr Extended() = default;
    constexpr explicit Extended(double value)
        : value_(value)
    {
    }
    constexpr explicit Extended(std::int32_t value)
        : value_(value)
    {
    }

    // Adopts a value computed elsewhere in extended precision.
    static constexpr Extended fromLongDouble(long double value)
    {
        Extended e;
        e.value_ = value;
        return e;
    }

    // Rounds to a double, to nearest, ties to even. A value beyond the double
    // range throws EOverflow; one too small becomes a subnormal or zero.
    double toDouble() const;

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);

private:
    long double value_ = 0.0L;
};

// Puts the floating-point unit into the state the formulas rely on: 64-bit
// significand, rounding to nearest, every status flag cleared. Called at
// start-up and after every fault. The formulas detect their faults from
// results, not from status flags, but a library loaded into the process (a
// plug-in, a platform theme, LibreOffice's UNO runtime) may change the
// precision or the rounding mode, and that is put right here.
void ResetFloatingPointEnvironment();

} // namespace kvarnel
