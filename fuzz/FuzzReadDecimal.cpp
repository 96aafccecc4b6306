// ReadDecimalField over any text: a finite double, or its own conversion
// error naming the text exactly, or the overflow fault; nothing else.

#include "FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FieldInput input = fuzz::ReadFieldInput(data, size);
    kvarnel::SetRegionalDecimalSeparator(input.separator);
    try {
        const double value = kvarnel::ReadDecimalField(input.text);
        fuzz::Require(std::isfinite(value), "a finite value", input.text);
        // An accepted text always holds a digit or the separator.
        fuzz::Require(input.text.find_first_of(std::u16string(u"0123456789") + input.separator)
                != std::u16string::npos,
            "a number needs a digit or the separator", input.text);
    } catch (const kvarnel::EConvertError &error) {
        fuzz::Require(
            error.message() == u"'" + input.text + u"' is not a valid floating point value",
            "the message names the text", input.text);
    } catch (const kvarnel::EOverflow &) {
    }
    return 0;
}
