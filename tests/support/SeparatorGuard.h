#pragma once

#include "DecimalSeparator.h"

// Sets the regional separator for one test and puts the old one back.
class SeparatorGuard {
public:
    explicit SeparatorGuard(char16_t separator)
        : previous_(kvarnel::RegionalDecimalSeparator())
    {
        kvarnel::SetRegionalDecimalSeparator(separator);
    }
    ~SeparatorGuard() { kvarnel::SetRegionalDecimalSeparator(previous_); }
    SeparatorGuard(const SeparatorGuard &) = delete;
    SeparatorGuard &operator=(const SeparatorGuard &) = delete;

private:
    char16_t previous_;
};
