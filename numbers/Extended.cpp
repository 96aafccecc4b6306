#include "numbers/Extended.h"

#include "numbers/Failures.h"

#include <cfenv>
#include <cmath>

namespace kvarnel {

namespace {

Extended Checked(long double result, long double a, long double b)
{
    if (std::isnan(result))
        throw EInvalidOp();
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b))
        throw EOverflow();
    return Extended::fromLongDouble(result);
}

} // namespace

double Extended::toDouble() const
{
    if (std::isnan(value_))
        throw EInvalidOp();
    const double rounded = static_cast<double>(value_);
    if (std::isinf(rounded))
        throw EOverflow();
    return rounded;
}

Extended operator+(Extended a, Extended b)
{
    return Checked(a.value_ + b.value_, a.value_, b.value_);
}

Extended operator-(Extended a, Extended b)
{
    return Checked(a.value_ - b.value_, a.value_, b.value_);
}

Extended operator*(Extended a, Extended b)
{
    return Checked(a.value_ * b.value_, a.value_, b.value_);
}

Extended operator/(Extended a, Extended b)
{
    if (b.value_ == 0.0L) {
        if (a.value_ == 0.0L || std::isnan(a.value_))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return Checked(a.value_ / b.value_, a.value_, b.value_);
}

void ResetFloatingPointEnvironment()
{
    // The default environment on x86-64 Linux is the x87 control word 0x037F
    // (64-bit precision, to nearest, all masked) and MXCSR 0x1F80.
    std::fesetenv(FE_DFL_ENV);
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace kvarnel
