// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/NumberReference.h"

#include "reference/ExtendedModel.h"

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace reference {

using model::ExtendedRange;
using model::Finish;
using model::Number;

namespace {

// 10^k held with a 64-bit significand.
void PowerOfTen(mpfr_ptr into, unsigned long k)
{
    Finish(into, mpfr_ui_pow_ui(into, 10, k, MPFR_RNDN));
}

// x scaled by 10^n: |n| = a + 32 b + 512 c, multiplied (n > 0) or divided
// (n < 0) by 10^a, 10^(32 b) when b > 0, 10^(512 c) when c > 0, each step
// rounded; from |n| = 5120 on, infinity or zero.
void Scale(mpfr_ptr x, long n)
{
    if (n == 0)
        return;
    const unsigned long magnitude
        = n < 0 ? static_cast<unsigned long>(-n) : static_cast<unsigned long>(n);
    if (magnitude >= 5120) {
        const int sign = mpfr_signbit(x) ? -1 : 1;
        if (n > 0)
            mpfr_set_inf(x, sign);
        else
            mpfr_set_zero(x, sign);
        return;
    }
    const unsigned long factors[3]
        = { magnitude % 32, 32 * (magnitude / 32 % 16), 512 * (magnitude / 512) };
    Number factor;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && factors[i] == 0)
            continue;
        PowerOfTen(factor.get(), factors[i]);
        if (n > 0)
            Finish(x, mpfr_mul(x, x, factor.get(), MPFR_RNDN));
        else
            Finish(x, mpfr_div(x, x, factor.get(), MPFR_RNDN));
    }
}

long FloorDivide(long a, long b)
{
    long quotient = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --quotient;
    return quotient;
}

// A decimal field's text cut into the parts of its grammar, in the order
// in which they stand:
//
//   spaces, sign, integer digits, separator, fraction digits,
//   exponent mark, exponent sign, exponent digits, spaces
//
// every part possibly empty. Each part takes the longest run of its own
// characters that stands at its place; what no part takes is left over.
struct DecimalText {
    std::u16string_view sign;
    std::u16string_view integerDigits;
    std::u16string_view separator;
    std::u16string_view fractionDigits;
    std::u16string_view exponentMark;
    std::u16string_view exponentSign;
    std::u16string_view exponentDigits;
    std::u16string_view leftOver;
};

bool IsSpace(char16_t c)
{
    return c == u' '; // code 32 and no other blank
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsSign(char16_t c)
{
    return c == u'+' || c == u'-';
}

bool IsExponentMark(char16_t c)
{
    return c == u'E' || c == u'e';
}

// The front of `rest` that `belongs` takes, at most `most` characters,
// cut off `rest`.
template <typename Belongs>
std::u16string_view Cut(std::u16string_view &rest, Belongs belongs, std::size_t most = SIZE_MAX)
{
    std::size_t length = 0;
    while (length < rest.size() && length < most && belongs(rest[length]))
        ++length;
    const std::u16string_view part = rest.substr(0, length);
    rest.remove_prefix(length);
    return part;
}

DecimalText Split(std::u16string_view text, char16_t separator)
{
    DecimalText parts;
    std::u16string_view rest = text;
    Cut(rest, IsSpace);
    parts.sign = Cut(rest, IsSign, 1);
    parts.integerDigits = Cut(rest, IsDigit);
    parts.separator = Cut(
        rest, [&](char16_t c) { return c == separator; }, 1);
    if (!parts.separator.empty())
        parts.fractionDigits = Cut(rest, IsDigit);
    parts.exponentMark = Cut(rest, IsExponentMark, 1);
    if (!parts.exponentMark.empty()) {
        parts.exponentSign = Cut(rest, IsSign, 1);
        parts.exponentDigits = Cut(rest, IsDigit);
    }
    Cut(rest, IsSpace);
    parts.leftOver = rest;
    return parts;
}

// The value of a run of digits that is known to be short once its leading
// zeros are gone, or nothing when more than `most` digits remain.
std::optional<long> SmallNumber(std::u16string_view digits, std::size_t most)
{
    while (!digits.empty() && digits.front() == u'0')
        digits.remove_prefix(1);
    if (digits.size() > most)
        return std::nullopt;
    long value = 0;
    for (char16_t digit : digits)
        value = value * 10 + (digit - u'0');
    return value;
}

// The grammar's verdict. Exponent digits are read only while the exponent
// so far is below 500, and a digit that is not read is left over, which
// refuses the text: so a run of exponent digits stands whole exactly when
// all of it but its last digit makes a number below 500.
bool Accepted(const DecimalText &parts)
{
    if (parts.integerDigits.empty() && parts.separator.empty())
        return false;
    if (!parts.leftOver.empty())
        return false;
    if (parts.exponentDigits.size() > 1) {
        const std::optional<long> allButLast
            = SmallNumber(parts.exponentDigits.substr(0, parts.exponentDigits.size() - 1), 3);
        if (!allButLast || *allButLast >= 500)
            return false;
    }
    return true;
}

} // namespace

ReadOutcome ReadDecimal(std::u16string_view text, char16_t separator)
{
    const DecimalText parts = Split(text, separator);
    if (!Accepted(parts))
        return { ReadOutcome::Refused };

    const ExtendedRange extended;
    // The significand: every digit, integer then fraction, as M × 10 + digit,
    // each step rounded to 64 bits.
    Number significand;
    for (std::u16string_view digits : { parts.integerDigits, parts.fractionDigits })
        for (char16_t digit : digits) {
            Finish(significand.get(),
                mpfr_mul_ui(significand.get(), significand.get(), 10, MPFR_RNDN));
            Finish(significand.get(),
                mpfr_add_ui(significand.get(), significand.get(),
                    static_cast<unsigned long>(digit - u'0'), MPFR_RNDN));
        }
    if (mpfr_inf_p(significand.get()))
        return { ReadOutcome::Refused }; // beyond the extended range
    // At most four digits remain of an accepted exponent (below 500, then one more).
    long exponent = SmallNumber(parts.exponentDigits, 4).value_or(0);
    if (parts.exponentSign == u"-")
        exponent = -exponent;
    Scale(significand.get(), exponent - static_cast<long>(parts.fractionDigits.size()));
    if (mpfr_inf_p(significand.get()))
        return { ReadOutcome::Refused };
    if (parts.sign == u"-")
        mpfr_neg(significand.get(), significand.get(), MPFR_RNDN);
    const std::optional<double> value = model::StoreAsDouble(significand.get());
    if (!value)
        return { ReadOutcome::Overflow };
    return { ReadOutcome::Value, *value };
}

std::u16string FormatResult(double value, char16_t separator)
{
    if (std::isnan(value))
        return u"NAN";
    if (std::isinf(value))
        return value < 0 ? u"-INF" : u"INF";
    if (value == 0.0)
        return u"0";

    const ExtendedRange extended;
    Number magnitude;
    mpfr_set_d(magnitude.get(), value < 0 ? -value : value, MPFR_RNDN); // exact
    const long e = static_cast<long>(mpfr_get_exp(magnitude.get())) - 1; // 2^e <= |v| < 2^(e+1)
    long x = FloorDivide(e * 19728, 65536) + 1;

    Number n;
    for (;;) {
        mpfr_set(n.get(), magnitude.get(), MPFR_RNDN);
        Scale(n.get(), 18 - x);
        mpfr_rint(n.get(), n.get(), MPFR_RNDN);
        if (mpfr_cmp_ui(n.get(), 1000000000000000000ul) >= 0) {
            Finish(n.get(), mpfr_div_ui(n.get(), n.get(), 10, MPFR_RNDN));
            mpfr_rint(n.get(), n.get(), MPFR_RNDN);
            ++x;
            break;
        }
        if (mpfr_cmp_ui(n.get(), 100000000000000000ul) < 0) {
            --x;
            continue;
        }
        break;
    }
    char eighteen[32];
    std::snprintf(eighteen, sizeof eighteen, "%lu", mpfr_get_ui(n.get(), MPFR_RNDN));
    std::string digits(eighteen, 15);
    if (eighteen[15] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits = "1";
            ++x;
        } else {
            ++digits[i - 1];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::u16string text;
    if (value < 0)
        text += u'-';
    const auto append = [&](const std::string &ascii) {
        for (char c : ascii)
            text += static_cast<char16_t>(c);
    };
    if (x > 15 || x < -3) {
        append(digits.substr(0, 1));
        if (digits.size() > 1) {
            text += separator;
            append(digits.substr(1));
        }
        text += u'E';
        append(std::to_string(x - 1));
    } else if (x <= 0) {
        text += u'0';
        text += separator;
        append(std::string(static_cast<std::size_t>(-x), '0') + digits);
    } else {
        const auto whole = static_cast<std::size_t>(x);
        if (digits.size() <= whole) {
            append(digits + std::string(whole - digits.size(), '0'));
        } else {
            append(digits.substr(0, whole));
            text += separator;
            append(digits.substr(whole));
        }
    }
    return text;
}

std::string Describe(const ReadOutcome &outcome)
{
    switch (outcome.kind) {
    case ReadOutcome::Refused:
        return "refused";
    case ReadOutcome::Overflow:
        return "overflow";
    case ReadOutcome::Value:
        break;
    }
    char text[64];
    std::snprintf(text, sizeof text, "value %a", outcome.value);
    return text;
}

std::optional<std::int32_t> ReadWhole(std::u16string_view text)
{
    std::size_t at = text.find_first_not_of(u' ');
    if (at == std::u16string_view::npos)
        return std::nullopt; // empty, or spaces alone
    text.remove_prefix(at);
    bool negative = false;
    if (text.front() == u'+' || text.front() == u'-') {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    bool hexadecimal = false;
    for (std::u16string_view prefix : { u"0x", u"0X", u"$", u"x", u"X" }) {
        if (text.substr(0, prefix.size()) == prefix) {
            hexadecimal = true;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    const std::u16string_view digits = hexadecimal ? u"0123456789ABCDEFabcdef" : u"0123456789";
    if (text.empty() || text.find_first_not_of(digits) != std::u16string_view::npos)
        return std::nullopt;
    const std::size_t first = text.find_first_not_of(u'0');
    const std::u16string_view significant
        = first == std::u16string_view::npos ? std::u16string_view() : text.substr(first);
    if (significant.size() > (hexadecimal ? 8u : 10u))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char16_t digit : significant) {
        const auto place = static_cast<std::uint64_t>(digits.find(digit));
        magnitude = magnitude * (hexadecimal ? 16 : 10) + (place < 16 ? place : place - 6);
    }
    if (hexadecimal) {
        const auto pattern = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }
    const std::int64_t value
        = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace reference
