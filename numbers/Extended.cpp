// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Extended.h"

#include <cfenv>

namespace kvarnel {

void ResetFloatingPointEnvironment()
{
    // The default environment on x86-64 Linux is the x87 control word 0x037F
    // (64-bit precision, to nearest, all masked) and MXCSR 0x1F80; elsewhere
    // it is to nearest with every exception masked.
    std::fesetenv(FE_DFL_ENV);
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace kvarnel
