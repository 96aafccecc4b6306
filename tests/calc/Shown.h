#pragma once

#include "Numbers.h"

#include <string>

// A result as a label shows it under Russian regional settings.
inline std::string Shown(double value)
{
    kvarnel::SetRegionalDecimalSeparator(u',');
    return kvarnel::ToUtf8(kvarnel::FormatResult(value));
}
