// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

char16_t Filtered(char16_t key)
{
    NumericKeyFilter(key);
    return key;
}

TEST(NumericKeyFilter, AdmitsDigitsCommaAndBackspace)
{
    for (char16_t key : std::u16string(u"0123456789,\b"))
        EXPECT_EQ(Filtered(key), key) << int(key);
}

// Every other UTF-16 code unit is dropped: the full stop and every other
// separator, signs, space, the control characters of shortcuts (Ctrl+C,
// Ctrl+V, Ctrl+X, Ctrl+Z), Enter, Escape, letters of every script.
TEST(NumericKeyFilter, DropsEveryOtherCharacter)
{
    const std::u16string admitted = u"0123456789,\b";
    for (int code = 0; code <= 0xFFFF; ++code) {
        const auto key = static_cast<char16_t>(code);
        if (admitted.find(key) == std::u16string::npos)
            EXPECT_EQ(Filtered(key), 0) << code;
    }
}

} // namespace
