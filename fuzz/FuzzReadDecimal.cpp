// SPDX-License-Identifier: GPL-3.0-or-later
// ReadDecimalField over any text: exactly the outcome of the exact model of
// the algorithm (the same double, bit for bit, or the same failure); a
// finite double, or its own conversion error naming the text exactly, or the
// overflow fault; nothing else.

#include "FuzzSupport.h"
#include "reference/NumberReference.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FieldInput input = fuzz::ReadFieldInput(data, size);
    const reference::ReadOutcome expected = reference::ReadDecimal(input.text, input.separator);
    try {
        const double value = kvarnel::ReadDecimalField(input.text, input.separator);
        fuzz::Require(expected.kind == reference::ReadOutcome::Value
                && std::memcmp(&value, &expected.value, sizeof value) == 0,
            "the algorithm's value", input.text);
        fuzz::Require(std::isfinite(value), "a finite value", input.text);
        // An accepted text always holds a digit or the separator.
        fuzz::Require(input.text.find_first_of(std::u16string(u"0123456789") + input.separator)
                != std::u16string::npos,
            "a number needs a digit or the separator", input.text);
    } catch (const kvarnel::EConvertError &error) {
        fuzz::Require(
            expected.kind == reference::ReadOutcome::Refused, "the algorithm refuses", input.text);
        fuzz::Require(
            error.message() == u"'" + input.text + u"' is not a valid floating point value",
            "the message names the text", input.text);
    } catch (const kvarnel::EOverflow &) {
        fuzz::Require(expected.kind == reference::ReadOutcome::Overflow, "the algorithm overflows",
            input.text);
    }
    return 0;
}
