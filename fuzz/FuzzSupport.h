// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: turning bytes into a field's text and
// stopping loudly when a contract is broken.

#include "numbers/Numbers.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Ends the run with a message, so the input is kept as a crash.
[[noreturn]] inline void Broken(const char *contract, const std::u16string &text)
{
    std::fprintf(
        stderr, "contract broken: %s; text \"%s\"\n", contract, kvarnel::ToUtf8(text).c_str());
    std::abort();
}

inline void Require(bool holds, const char *contract, const std::u16string &text)
{
    if (!holds)
        Broken(contract, text);
}

// The first byte picks the separator (comma or full stop); the rest is
// UTF-8 text, as a paste into a field would bring it.
struct FieldInput {
    char16_t separator;
    std::u16string text;
};

inline FieldInput ReadFieldInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return { u',', std::u16string() };
    const char16_t separator = (data[0] & 1) ? u'.' : u',';
    return { separator, kvarnel::FromUtf8({ reinterpret_cast<const char *>(data) + 1, size - 1 }) };
}

} // namespace fuzz
