#include "reference/NumberReference.h"

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace reference {

namespace {

// The x87 extended format in MPFR's terms, where a significand lies in
// [1/2, 1): the largest finite value is below 2^16384 and the least
// subnormal is 2^-16445 = 1/2 * 2^-16444. A double: below 2^1024, least
// subnormal 2^-1074.
constexpr mpfr_prec_t kExtendedBits = 64;
constexpr mpfr_exp_t kExtendedMaxExponent = 16384;
constexpr mpfr_exp_t kExtendedMinExponent = -16444;
constexpr mpfr_prec_t kDoubleBits = 53;
constexpr mpfr_exp_t kDoubleMaxExponent = 1024;
constexpr mpfr_exp_t kDoubleMinExponent = -1073;

// An MPFR number that cleans up after itself.
class Number {
public:
    explicit Number(mpfr_prec_t bits = kExtendedBits)
    {
        mpfr_init2(value, bits);
        mpfr_set_zero(value, 1);
    }
    ~Number() { mpfr_clear(value); }
    Number(const Number &) = delete;
    Number &operator=(const Number &) = delete;
    mpfr_ptr get() { return value; }

private:
    mpfr_t value;
};

// MPFR's exponent range for the operations inside the scope.
class ExponentRange {
public:
    ExponentRange(mpfr_exp_t min, mpfr_exp_t max)
        : min_(mpfr_get_emin())
        , max_(mpfr_get_emax())
    {
        mpfr_set_emin(min);
        mpfr_set_emax(max);
    }
    ~ExponentRange()
    {
        mpfr_set_emin(min_);
        mpfr_set_emax(max_);
    }
    ExponentRange(const ExponentRange &) = delete;
    ExponentRange &operator=(const ExponentRange &) = delete;

private:
    mpfr_exp_t min_, max_;
};

// Finishes one operation of the extended format: a result below the normal
// range loses the bits that a subnormal has no room for, in the same single
// rounding (MPFR's ternary value undoes the first).
void Finish(mpfr_ptr x, int ternary)
{
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
}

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

// The extended value rounded to a double, or nothing when it lies beyond
// the double range.
std::optional<double> StoreAsDouble(mpfr_ptr x)
{
    const ExponentRange doubles(kDoubleMinExponent, kDoubleMaxExponent);
    Number rounded(kDoubleBits);
    int ternary = mpfr_set(rounded.get(), x, MPFR_RNDN);
    ternary = mpfr_check_range(rounded.get(), ternary, MPFR_RNDN);
    mpfr_subnormalize(rounded.get(), ternary, MPFR_RNDN);
    if (mpfr_inf_p(rounded.get()))
        return std::nullopt;
    return mpfr_get_d(rounded.get(), MPFR_RNDN); // exact: it is a double already
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

long FloorDivide(long a, long b)
{
    long quotient = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --quotient;
    return quotient;
}

} // namespace

ReadOutcome ReadDecimal(std::u16string_view text, char16_t separator)
{
    const ExponentRange extended(kExtendedMinExponent, kExtendedMaxExponent);
    std::size_t at = 0;
    const auto skipSpaces = [&] {
        while (at < text.size() && text[at] == u' ')
            ++at;
    };
    const auto next = [&](char16_t c) { return at < text.size() && text[at] == c; };

    skipSpaces();
    bool negative = false;
    if (next(u'+') || next(u'-'))
        negative = text[at++] == u'-';
    Number m;
    std::size_t taken = 0;
    long fractionDigits = 0;
    const auto takeDigit = [&] {
        Finish(m.get(), mpfr_mul_ui(m.get(), m.get(), 10, MPFR_RNDN));
        Finish(m.get(),
            mpfr_add_ui(m.get(), m.get(), static_cast<unsigned long>(text[at] - u'0'), MPFR_RNDN));
        ++at;
        ++taken;
    };
    while (at < text.size() && IsDigit(text[at]))
        takeDigit();
    if (next(separator)) {
        ++at;
        ++taken;
        while (at < text.size() && IsDigit(text[at])) {
            takeDigit();
            ++fractionDigits;
        }
    }
    if (taken == 0)
        return { ReadOutcome::Refused };
    long exponent = 0;
    if (next(u'E') || next(u'e')) {
        ++at;
        bool exponentNegative = false;
        if (next(u'+') || next(u'-'))
            exponentNegative = text[at++] == u'-';
        while (at < text.size() && IsDigit(text[at]) && exponent < 500)
            exponent = exponent * 10 + (text[at++] - u'0');
        if (exponentNegative)
            exponent = -exponent;
    }
    skipSpaces();
    if (at != text.size() || !mpfr_number_p(m.get()))
        return { ReadOutcome::Refused };
    Scale(m.get(), exponent - fractionDigits);
    if (!mpfr_number_p(m.get()))
        return { ReadOutcome::Refused };
    if (negative)
        mpfr_neg(m.get(), m.get(), MPFR_RNDN);
    const std::optional<double> value = StoreAsDouble(m.get());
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

    const ExponentRange extended(kExtendedMinExponent, kExtendedMaxExponent);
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

} // namespace reference
