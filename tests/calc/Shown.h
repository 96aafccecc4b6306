#pragma once

#include "Numbers.h"
#include "SeparatorGuard.h"

#include <string>

// A result as a label shows it under Russian regional settings.
inline std::string Shown(double value)
{
    SeparatorGuard comma(u',');
    return kvarnel::ToUtf8(kvarnel::FormatResult(value));
}
