// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way the tests set the regional decimal separator: for the life of
// the guard, then the previous one comes back, whatever the test did (a
// failed ASSERT included). Make it a member of a fixture to cover SetUp,
// the test and TearDown alike.

#include "numbers/DecimalSeparator.h"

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

    // Switches to another separator while the guard still holds the first.
    void set(char16_t separator) { kvarnel::SetRegionalDecimalSeparator(separator); }

private:
    char16_t previous_;
};
