// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A result as a label shows it, and a field as the calculators read it,
// under Russian regional settings.

#include "numbers/Numbers.h"

#include <cstdint>
#include <string>

inline std::string Shown(double value)
{
    return kvarnel::ToUtf8(kvarnel::FormatResult(value, u','));
}

inline double Decimal(const char *field)
{
    return kvarnel::ReadDecimalField(kvarnel::FromUtf8(field), u',');
}

inline std::int32_t Whole(const char *field)
{
    return kvarnel::ReadWholeField(kvarnel::FromUtf8(field));
}
