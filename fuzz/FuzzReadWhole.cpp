// SPDX-License-Identifier: GPL-3.0-or-later
// ReadWholeField over any text: a 32-bit value, or its own conversion error
// naming the text exactly. A plain decimal text agrees with std::from_chars.

#include "FuzzSupport.h"

#include <charconv>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FieldInput input = fuzz::ReadFieldInput(data, size);
    kvarnel::SetRegionalDecimalSeparator(input.separator);
    const std::u16string &text = input.text;

    // The oracle for texts of one optional minus and digits only.
    bool plain = !text.empty();
    std::string ascii;
    for (std::size_t i = 0; i < text.size() && plain; ++i) {
        const char16_t c = text[i];
        plain = (c >= u'0' && c <= u'9') || (c == u'-' && i == 0 && text.size() > 1);
        ascii += static_cast<char>(c);
    }
    std::int32_t expected = 0;
    bool expectedValid = false;
    if (plain) {
        const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), expected);
        expectedValid = result.ec == std::errc() && result.ptr == ascii.data() + ascii.size();
    }

    try {
        const std::int32_t value = kvarnel::ReadWholeField(text);
        if (plain) {
            fuzz::Require(expectedValid, "a decimal beyond 32 bits is refused", text);
            fuzz::Require(value == expected, "the decimal value", text);
        }
    } catch (const kvarnel::EConvertError &error) {
        fuzz::Require(error.message() == u"'" + text + u"' is not a valid integer value",
            "the message names the text", text);
        fuzz::Require(!(plain && expectedValid), "a 32-bit decimal is accepted", text);
    }
    return 0;
}
