// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Failures.h"
#include "numbers/FieldReaders.h"

#include <cstdint>
#include <optional>

namespace kvarnel {

namespace {

int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

std::optional<std::int32_t> ParseWhole(std::u16string_view text)
{
    std::size_t i = 0;
    const std::size_t end = text.size();
    while (i < end && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hexadecimal = false;
    if (i < end && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hexadecimal = true;
        ++i;
    } else if (i + 1 < end && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hexadecimal = true;
        i += 2;
    }
    if (i == end)
        return std::nullopt;

    std::uint32_t value = 0;
    if (hexadecimal) {
        for (; i < end; ++i) {
            const int digit = HexDigitValue(text[i]);
            if (digit < 0 || value > 0x0FFFFFFFu)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        if (negative)
            value = 0u - value;
        return static_cast<std::int32_t>(value);
    }

    std::int64_t decimal = 0;
    for (; i < end; ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9' || decimal > 214748364)
            return std::nullopt;
        decimal = decimal * 10 + (c - u'0');
    }
    if (negative)
        decimal = -decimal;
    if (decimal < INT32_MIN || decimal > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(decimal);
}

} // namespace

std::int32_t ReadWholeField(std::u16string_view text)
{
    const std::optional<std::int32_t> value = ParseWhole(text);
    if (!value) {
        std::u16string message = u"'";
        message += text;
        message += u"' is not a valid integer value";
        throw EConvertError(std::move(message));
    }
    return *value;
}

} // namespace kvarnel
