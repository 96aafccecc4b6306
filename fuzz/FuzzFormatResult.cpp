// SPDX-License-Identifier: GPL-3.0-or-later
// FormatResult over any double: exactly the text of the exact model of the
// algorithm; only the general form (an optional minus, at most 15
// significant digits, the separator, an exponent only where the layout asks
// for one); and reading the text back and writing it again gives the same
// text.

#include "FuzzSupport.h"
#include "reference/NumberReference.h"

#include <cmath>
#include <cstring>

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Checks the layout and gives the decimal exponent X of the first digit.
void CheckLayout(const std::u16string &text, char16_t separator)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == u'-')
        ++i;
    const std::size_t mantissaStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const std::size_t integerDigits = i - mantissaStart;
    fuzz::Require(integerDigits > 0, "digits first", text);
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == separator) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++fractionDigits;
        }
        fuzz::Require(fractionDigits > 0, "digits after the separator", text);
        fuzz::Require(text[i - 1] != u'0', "no trailing zeros", text);
    }
    std::string digits;
    for (std::size_t k = mantissaStart; k < i; ++k)
        if (IsDigit(text[k]))
            digits += static_cast<char>(text[k]);
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    fuzz::Require(firstNonZero != std::string::npos, "a zero is written 0", text);
    std::string significant = digits.substr(firstNonZero);
    while (significant.size() > 1 && significant.back() == '0')
        significant.pop_back();
    fuzz::Require(significant.size() <= 15, "at most 15 significant digits", text);

    if (i < text.size()) {
        fuzz::Require(text[i] == u'E', "only an exponent may follow", text);
        ++i;
        fuzz::Require(integerDigits == 1 && digits[0] != '0', "one leading digit before E", text);
        bool negative = false;
        if (i < text.size() && text[i] == u'-') {
            negative = true;
            ++i;
        }
        int exponent = 0;
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i]))
            exponent = exponent * 10 + (text[i++] - u'0');
        fuzz::Require(i == text.size() && i > exponentStart, "the exponent ends the text", text);
        fuzz::Require(text[exponentStart] != u'0', "no leading zeros in the exponent", text);
        const int x = (negative ? -exponent : exponent) + 1;
        fuzz::Require(x > 15 || x < -3, "the exponent form only outside -3..15", text);
    } else {
        // Plain form: X = integer digits, or -(zeros after "0,") for values below 1.
        if (digits[0] == '0') {
            fuzz::Require(integerDigits == 1, "one leading zero", text);
            fuzz::Require(firstNonZero - 1 <= 3, "at most three zeros after 0,", text);
        } else {
            fuzz::Require(integerDigits <= 15, "at most 15 integer digits", text);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const char16_t separator = size > sizeof(double) && (data[sizeof(double)] & 1) ? u'.' : u',';
    const std::u16string text = kvarnel::FormatResult(value, separator);
    fuzz::Require(text == reference::FormatResult(value, separator), "the algorithm's text", text);
    if (!std::isfinite(value)) {
        fuzz::Require(text == u"INF" || text == u"-INF" || text == u"NAN", "named", text);
        return 0;
    }
    if (value == 0) {
        fuzz::Require(text == u"0", "zero is 0", text);
        return 0;
    }
    CheckLayout(text, separator);
    fuzz::Require((text[0] == u'-') == std::signbit(value), "the sign", text);
    try {
        const double back = kvarnel::ReadDecimalField(text, separator);
        fuzz::Require(kvarnel::FormatResult(back, separator) == text, "read back and written again", text);
    } catch (const kvarnel::EOverflow &) {
        // Fifteen digits of the largest doubles round up past the double
        // range ("1,79769313486232E308"), and such a text reads as an
        // overflow; nothing else may.
        fuzz::Require(
            std::fabs(value) > 1.79769313486231e308, "only the largest doubles overflow", text);
    }
    return 0;
}
